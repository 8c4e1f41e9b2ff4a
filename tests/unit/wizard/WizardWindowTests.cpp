// The upgrade wizard's window: texts, layout, buttons and progress, title, keys, the
// hub warning, the about box, "Update Device Name" and closing.

#include "WizardFixture.h"

#include "Rendering.h"

using namespace vexa::test;

namespace
{
    // Fixture for tests that build wizards directly or through the upgrader; gtest creates a fresh
    // one per test, so flags and recorded dialogs never leak between tests.
    class WizardWindow : public ::testing::Test
    {
    protected:
        // Wizards take a reference to these flags, so the tests read the effect of keys, steps and
        // constructors straight from here.
        tarvo::FirmwareUpgrader upgrader;
        tarvo::VirtualMidiBackend midi;
        // Must stay declared after midi: members are built in declaration order and destroyed in
        // reverse, so the backend exists for as long as the scope that installs it.
        tarvo::ScopedMidiBackend scopedMidi { midi };
        ScriptedDialogs dialogs;
    };

    // Searches only the direct children for a label whose text matches exactly; the first match
    // wins and nullptr means none, which the tests use both as an existence check and to read
    // bounds.
    const juce::Label* labelWithText (juce::Component& parent, const juce::String& text)
    {
        for (auto* child : parent.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText() == text)
                return label;
        return nullptr;
    }

    /** Runs the upgrader's wizard as the editor does, without the hub warning, with a script for the window. */
    int runWizard (tarvo::FirmwareUpgrader& upgrader, ScriptedDialogs& dialogs, std::function<void (Wizard&)> script,
                   bool online = true, int modalTimeoutMs = 3000)
    {
        // Set before driveModal so the script registered next runs under this limit.
        dialogs.modalTimeoutMs = modalTimeoutMs;
        dialogs.driveModal ([script] (juce::Component& content)
                            {
                                // ASSERT_NE inside this void lambda returns from the lambda only,
                                // so content that is not a wizard skips the script and fails the
                                // test without ending it.
                                auto* wizard = dynamic_cast<Wizard*> (&content);
                                ASSERT_NE (wizard, nullptr);
                                script (*wizard);
                            });
        // The third argument false skips the hub warning, which the HubWarning test turns on with
        // true; online is passed through and 179 is the product id the other tests also use.
        return upgrader.runWizardDialogModal (179, nullptr, false, online, false);
    }
}

//==============================================================================
TEST (WizardTexts, StepButtonsAndDescriptions)
{
    using tarvo::UpgradeHelpers::buttonNameForStep;
    using tarvo::UpgradeHelpers::descriptionForStep;

    // Steps 5 and -1 lie outside 0..4 and yield "Invalid Step" with an empty description in either
    // mode; step 3 is the one whose texts change with online.
    struct Case { int step; bool online; const char* button; const char* description; };
    const Case cases[] =
    {
        { 0, true,  "Connect", "Please connect your Tarvo device and click \"Connect\" button to create the connection." },
        { 1, true,  "Enter", "Click \"Enter\" button to enter into \"Firmware upgrade mode\"." },
        { 2, false, "Activate", "Click \"Activate\" button to activate the \"Firmware upgrade mode\"." },
        { 3, true,  "Select Version", "Click \"Select Version\", the process will automatically \nsearch for the most up to date "
                                      "firmware for your device \nat our server." },
        { 3, false, "Load File", "Download the latest firmware on \"https://tarvo.example/\", then click the \"Load File\" "
                                 "button to browse the firmware file." },
        { 4, true,  "Upgrade", "Click \"Upgrade\" to start the file upload process." },
        { 5, true,  "Invalid Step", "" },
        { -1, false, "Invalid Step", "" },
    };

    for (const auto& c : cases)
    {
        // Step 3 appears twice, so the trace names the mode as well.
        SCOPED_TRACE ("step " + std::to_string (c.step) + (c.online ? " online" : " offline"));
        EXPECT_EQ (buttonNameForStep (c.step, c.online), c.button);
        EXPECT_EQ (descriptionForStep (c.step, c.online), c.description);
    }
}

// The flags are preset to non-default values first, so that the constructor's resets show in the
// checks at the end.
TEST_F (WizardWindow, AFreshWizardOffersOnlyConnect)
{
    upgrader.flags.autoMode = true;
    upgrader.flags.serialMode = true;
    upgrader.flags.factoryTestMode = upgrader.flags.abortRequested = true;
    upgrader.flags.autoModeSuccesses = 7;

    // The arguments are the shared flags, product id 179 and online.
    Wizard wizard (upgrader.flags, 179, true);

    // enabledStepButtons returns 1 here: only "Connect" can be pressed before any step is done,
    // and current step -1 means none is.
    EXPECT_EQ (enabledStepButtons (wizard), 1);
    EXPECT_TRUE (wizard.getUpdateDeviceNameButton().isEnabled());
    EXPECT_EQ (wizard.getProgress(), 0.0);
    EXPECT_EQ (wizard.getCurrentStep(), -1);
    EXPECT_EQ (wizard.getHeading(), "Upgrade Progress");
    EXPECT_EQ (wizard.getWidth(), 514);
    EXPECT_EQ (wizard.getCurrentPid(), 179);

    const char* const buttons[] = { "Connect", "Enter", "Activate", "Select Version", "Upgrade" };
    for (int n = 0; n < 5; ++n)
    {
        EXPECT_EQ (wizard.getStepButton (n).getButtonText(), buttons[n]);
        EXPECT_EQ (wizard.getDescriptionLabel (n).getText(), tarvo::UpgradeHelpers::descriptionForStep (n, true));
        // Each step has two labels: "Step n" heads its button column, and "Step n:" leads its
        // description row (see LayoutOfTheWindow).
        EXPECT_NE (labelWithText (wizard, "Step " + juce::String (n + 1)), nullptr);
        EXPECT_NE (labelWithText (wizard, "Step " + juce::String (n + 1) + ":"), nullptr);
    }

    EXPECT_NE (labelWithText (wizard, "If your connected Tarvo product model name does not appear on the pull-down menu, "
                                      "select \"USB Audio Device\" as the MIDI In/Out device"), nullptr);
    EXPECT_EQ (wizard.getUpdateDeviceNameButton().getTooltip(), "Click here to update the displaying name of your device.");

    // Every direct child label is checked, whatever its text.
    for (auto* child : wizard.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::black) << label->getText();

    // A new wizard clears test mode, the abort request and the count, and takes any
    // recognised product; auto and serial mode carry over from the last one.
    EXPECT_FALSE (upgrader.flags.factoryTestMode);
    EXPECT_FALSE (upgrader.flags.abortRequested);
    EXPECT_EQ (upgrader.flags.autoModeSuccesses, 0);
    EXPECT_TRUE (upgrader.flags.anyProduct);
    EXPECT_TRUE (upgrader.flags.autoMode);
    EXPECT_TRUE (upgrader.flags.serialMode);
    // Product 179 leaves the catalogue at 0.
    EXPECT_EQ (upgrader.flags.targetDeviceCatalogueInUse, 0);

    // A model of the target-device catalogue switches naming and recognition over.
    Wizard forTargetDevice (upgrader.flags, 2052, true);
    // Both wizards write into the same upgrader.flags, so the 2052 one switches the catalogue the
    // first one left at 0.
    EXPECT_EQ (upgrader.flags.targetDeviceCatalogueInUse, 1);
}

TEST_F (WizardWindow, TwoUpgradersSideBySideKeepTheirFlagsApart)
{
    // The editor's upgrader and another one (say vexa-cli's, or a second test's): the
    // modes set in one's wizard carry over to its next wizard, never to the other's.
    tarvo::FirmwareUpgrader other;

    {
        Wizard wizard (upgrader.flags, 179, true);
        Wizard beside (other.flags, 2052, true);

        // 'a' and 's' turn on auto and serial mode for upgrader; 't' turns on test mode only in
        // other.
        press (wizard, juce::KeyPress ('a'));
        press (wizard, juce::KeyPress ('s'));
        press (beside, juce::KeyPress ('t'));

        EXPECT_TRUE (upgrader.flags.autoMode);
        EXPECT_TRUE (upgrader.flags.serialMode);
        EXPECT_FALSE (upgrader.flags.factoryTestMode);
        EXPECT_FALSE (other.flags.autoMode);
        EXPECT_FALSE (other.flags.serialMode);
        EXPECT_TRUE (other.flags.factoryTestMode);

        // The target-device model of the second wizard switches only its own catalogue.
        EXPECT_FALSE (upgrader.flags.targetDeviceCatalogue());
        EXPECT_TRUE (other.flags.targetDeviceCatalogue());

        // With empty text the title shows only the mode marks: serial mode adds "[successes/20]",
        // and test mode adds ".".
        wizard.SetTitle ({}, false);
        beside.SetTitle ({}, false);
        EXPECT_EQ (wizard.getWindowTitle(), "Firmware Upgrade[0/20]");
        EXPECT_EQ (beside.getWindowTitle(), "Firmware Upgrade.");
    }

    // Built after the first pair is gone: flags live in the upgraders, so what survives is
    // whatever the constructors do not reset.
    Wizard next (upgrader.flags, 179, true);
    Wizard otherNext (other.flags, 179, true);

    EXPECT_TRUE (upgrader.flags.autoMode) << "auto mode carries over to the same upgrader's next wizard";
    EXPECT_TRUE (upgrader.flags.serialMode);
    EXPECT_FALSE (other.flags.autoMode) << "auto mode reached the other upgrader";
    EXPECT_FALSE (other.flags.serialMode);
    // otherNext is built with 179, which switches the other catalogue back off.
    EXPECT_FALSE (other.flags.targetDeviceCatalogue());

    next.SetTitle ({}, false);
    otherNext.SetTitle ({}, false);
    EXPECT_EQ (next.getWindowTitle(), "Firmware Upgrade[0/20]");
    // The new wizard cleared test mode, so the "." is gone.
    EXPECT_EQ (otherNext.getWindowTitle(), "Firmware Upgrade");
}

TEST_F (WizardWindow, OfflineTheFourthStepLoadsAFile)
{
    Wizard wizard (upgrader.flags, 179, false);

    EXPECT_FALSE (wizard.isOnline());
    EXPECT_EQ (wizard.getStepButton (3).getButtonText(), "Load File");
    EXPECT_TRUE (wizard.getDescriptionLabel (3).getText().contains ("\"https://tarvo.example/\""));

    // Key M switches the mode but leaves the texts as they were built.
    press (wizard, juce::KeyPress ('m'));
    EXPECT_TRUE (wizard.isOnline());
    EXPECT_EQ (wizard.getStepButton (3).getButtonText(), "Load File");
}

TEST_F (WizardWindow, ButtonsAndProgressFollowTheStepDone)
{
    Wizard wizard (upgrader.flags, 179, true);

    struct Case { int step; double progress; int enabled; };
    // Progress is (step + 1) * 0.2, and the enabled buttons are step + 2 up to 5; for example step
    // 2 gives 0.6 and four buttons, and any negative step resets to -1, 0.0 and one button. The
    // order jumps backwards so each call is seen to depend only on its argument.
    const Case cases[] = { { 0, 0.2, 2 }, { 2, 0.6, 4 }, { 3, 0.8, 5 }, { 4, 1.0, 5 }, { -1, 0.0, 1 }, { 1, 0.4, 3 }, { -5, 0.0, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("updateProgress (" + std::to_string (c.step) + ")");
        wizard.updateProgress (c.step);
        EXPECT_NEAR (wizard.getProgress(), c.progress, 1e-9);
        EXPECT_EQ (wizard.getCurrentStep(), c.step < 0 ? -1 : c.step);
        EXPECT_EQ (enabledStepButtons (wizard), c.enabled);
    }

    // Within a step the bar moves, the buttons stay.
    wizard.updateProgress (3);
    // Stage 4 spans 0.8 to 1.0: 512 / 1027 is about 0.4985, times 0.2 adds 0.0997, giving 0.8997,
    // which shows as 90 %.
    wizard.setProgressWithinStage (4, 512, 1027);
    EXPECT_NEAR (wizard.getProgress(), 0.8 + 512.0 / 1027.0 * 0.2, 1e-9);
    EXPECT_EQ (juce::roundToInt (wizard.getProgress() * 100), 90);
    EXPECT_EQ (wizard.getCurrentStep(), 3);
    EXPECT_EQ (enabledStepButtons (wizard), 5);

    // The lock disables every step button, but not "Update Device Name"; unlocking
    // enables all five until the caller refreshes them.
    wizard.updateProgress (0);
    // After step 0 two buttons would be enabled; the lock takes all of them, and records itself in
    // the shared flags.
    wizard.lockStepButtons (true);
    EXPECT_TRUE (upgrader.flags.stepButtonsLocked);
    EXPECT_EQ (enabledStepButtons (wizard), 0);
    EXPECT_TRUE (wizard.getUpdateDeviceNameButton().isEnabled());
    wizard.lockStepButtons (false);
    EXPECT_FALSE (upgrader.flags.stepButtonsLocked);
    // All five come back, not the two that step 0 allows, until updateProgress is called again.
    EXPECT_EQ (enabledStepButtons (wizard), 5);

    // Only auto mode counts finished upgrades.
    wizard.updateProgress (4);
    EXPECT_EQ (upgrader.flags.autoModeSuccesses, 0);
    upgrader.flags.autoMode = true;
    // Of the two calls made in auto mode, the count rises by one in all.
    wizard.updateProgress (4);
    wizard.updateProgress (3);
    EXPECT_EQ (upgrader.flags.autoModeSuccesses, 1);
}

TEST_F (WizardWindow, LayoutOfTheWindow)
{
    Wizard wizard (upgrader.flags, 179, true);
    using R = juce::Rectangle<int>;

    const auto boundsOf = [&] (const juce::String& labelText)
    {
        const auto* label = labelWithText (wizard, labelText);
        return label != nullptr ? label->getBounds() : R();
    };

    // The heading spans the whole 514-wide wizard.
    EXPECT_EQ (boundsOf ("Upgrade Progress"), R (0, 10, 514, 20));

    const juce::ProgressBar* bar = nullptr;
    for (auto* child : wizard.getChildren())
        if (auto* b = dynamic_cast<juce::ProgressBar*> (child))
            bar = b;
    ASSERT_NE (bar, nullptr);
    // The bar keeps 40 on each side: 40 + 434 + 40 = 514.
    EXPECT_EQ (bar->getBounds(), R (40, 36, 434, 24));

    // Five columns of 90 with 6 between them, from x 17.
    EXPECT_EQ (boundsOf ("Step 1"), R (17, 66, 90, 20));
    EXPECT_EQ (boundsOf ("Step 5"), R (401, 66, 90, 20));
    // Buttons sit 26 below their column labels, 66 to 92.
    EXPECT_EQ (wizard.getStepButton (0).getBounds(), R (17, 92, 90, 20));
    EXPECT_EQ (wizard.getStepButton (2).getBounds(), R (209, 92, 90, 20));

    // The rows start at y 130, in this order: step 1, the note, steps 2 to 5; the texts
    // to the right of their labels, 407 wide. How tall each row is, the step texts'
    // test says.
    EXPECT_EQ (boundsOf ("Step 1:"), R (17, 130, 70, 20));
    // 93 is 17 + 70 + 6, so the text starts 6 to the right of its 70-wide label and ends at 93 +
    // 407 = 500.
    EXPECT_EQ (wizard.getDescriptionLabel (0).getBounds().getPosition(), juce::Point<int> (93, 130));
    EXPECT_EQ (wizard.getDescriptionLabel (0).getWidth(), 407);
    EXPECT_LT (boundsOf ("Step 1:").getY(), boundsOf ("Note:").getY());
    EXPECT_LT (boundsOf ("Note:").getY(), boundsOf ("Step 2:").getY());
    EXPECT_EQ (boundsOf ("Step 5:").getY(), wizard.getDescriptionLabel (4).getY());
    // withY (0) compares only x and size; x 197 plus half of 120 is 257, half of 514, so the
    // button is centred.
    EXPECT_EQ (wizard.getUpdateDeviceNameButton().getBounds().withY (0), R (197, 0, 120, 20));
    EXPECT_GT (wizard.getUpdateDeviceNameButton().getY(), wizard.getDescriptionLabel (4).getBottom());
    EXPECT_LE (wizard.getUpdateDeviceNameButton().getBottom(), wizard.getHeight());

    // A minimum horizontal scale of 1.0 lets the label never squeeze its text sideways to fit.
    EXPECT_EQ (wizard.getDescriptionLabel (3).getMinimumHorizontalScale(), 1.0f);
    EXPECT_EQ (boundsOf ("Step 1").getWidth(), 90);
}

TEST_F (WizardWindow, RendersToAPicture)
{
    Wizard wizard (upgrader.flags, 179, true);
    // Step 1 done sets the target to 0.4, which the bar reaches during the loop below.
    wizard.updateProgress (1);
    wizard.setHeading ("Installing...");

    // The bar moves towards a new value on its own timer, about 0.08 per 100 ms.
    runMessageLoop (600);

    const auto image = renderComponent (wizard, juce::Colour (0xffeeeeee));
    EXPECT_TRUE (savePng (image, "FirmwareUpgradeWizard.png").existsAsFile());

    // Filled in sky blue up to 40 %, away from the percentage text in the middle.
    const auto filled = image.getPixelAt (60, 48), empty = image.getPixelAt (440, 48);
    // Each channel may differ from sky blue by at most 11.
    const auto nearSkyBlue = [] (juce::Colour c)
    {
        const auto sky = juce::Colours::skyblue;
        return std::abs (c.getRed() - sky.getRed()) < 12 && std::abs (c.getGreen() - sky.getGreen()) < 12
            && std::abs (c.getBlue() - sky.getBlue()) < 12;
    };
    EXPECT_TRUE (nearSkyBlue (filled)) << filled.toDisplayString (true);
    EXPECT_FALSE (nearSkyBlue (empty)) << "the bar is filled beyond its value";
}

//==============================================================================
TEST_F (WizardWindow, HiddenKeys)
{
    Wizard wizard (upgrader.flags, 179, true);

    // None of the keys is consumed: the dialog still sees them. (Esc, which closes a
    // wizard with nothing running, comes last.)
    EXPECT_FALSE (press (wizard, juce::KeyPress ('s')));
    EXPECT_TRUE (upgrader.flags.serialMode);
    EXPECT_FALSE (upgrader.flags.abortRequested) << "serial mode starts without an abort pending";
    wizard.SetTitle ({}, false);
    EXPECT_EQ (wizard.getWindowTitle(), "Firmware Upgrade[0/20]");
    press (wizard, juce::KeyPress ('S'));
    EXPECT_FALSE (upgrader.flags.serialMode);

    press (wizard, juce::KeyPress ('a'));
    EXPECT_TRUE (upgrader.flags.autoMode);
    press (wizard, juce::KeyPress ('A'));
    EXPECT_FALSE (upgrader.flags.autoMode);

    press (wizard, juce::KeyPress ('o'));
    EXPECT_FALSE (upgrader.flags.anyProduct);

    press (wizard, juce::KeyPress ('t'));
    EXPECT_TRUE (upgrader.flags.factoryTestMode);
    // Test mode adds "." to the title; going offline below adds another "." and " [M]".
    EXPECT_EQ (wizard.getWindowTitle(), "Firmware Upgrade.");

    press (wizard, juce::KeyPress ('m'));
    EXPECT_FALSE (wizard.isOnline());
    EXPECT_EQ (wizard.getWindowTitle(), "Firmware Upgrade.. [M]");

    press (wizard, juce::KeyPress ('t'));
    EXPECT_FALSE (upgrader.flags.factoryTestMode);
    // With test mode off, the offline mark disappears even though the wizard is still offline.
    EXPECT_EQ (wizard.getWindowTitle(), "Firmware Upgrade");

    press (wizard, juce::KeyPress ('m'));
    EXPECT_TRUE (wizard.isOnline());
    EXPECT_EQ (wizard.getWindowTitle(), "Firmware Upgrade");

    // The about box is a message, so it needs an answer queued before F1 is pressed.
    dialogs.acknowledge();
    press (wizard, juce::KeyPress (juce::KeyPress::F1Key));
    ASSERT_EQ (dialogs.shown().size(), 1u);
    EXPECT_EQ (dialogs.shown()[0].kind, ShownDialog::Kind::message);
    EXPECT_EQ (dialogs.shown()[0].style, tarvo::AlertStyle::plain);
    EXPECT_EQ (dialogs.shown()[0].title, "\n\nTarvo Firmware Upgrader\n\nV1.57  Build AA");
    EXPECT_TRUE (dialogs.shown()[0].text.contains ("Tarvo"));
    EXPECT_TRUE (dialogs.shown()[0].text.contains (wizard.getProjYear()));

    // Serial mode is turned on again so that Esc can be seen ending it while it raises the abort
    // request.
    press (wizard, juce::KeyPress ('s'));
    EXPECT_FALSE (press (wizard, juce::KeyPress::escapeKey));
    EXPECT_TRUE (upgrader.flags.abortRequested);
    EXPECT_FALSE (upgrader.flags.serialMode) << "Esc ends serial mode";
}

TEST_F (WizardWindow, TitleRules)
{
    Wizard wizard (upgrader.flags, 179, true);

    // Serial mode wins over test mode: with both on, the title shows only "[3/20]", never the ".";
    // a non-empty text follows as ": text".
    struct Case { bool serial, test; int successes; const char* text; const char* title; };
    const Case cases[] =
    {
        { false, false, 0, "",           "Firmware Upgrade" },
        { false, false, 0, "DorrenZuza", "Firmware Upgrade: DorrenZuza" },
        { false, true,  0, "(3)",        "Firmware Upgrade.: (3)" },
        { true,  true,  3, "",           "Firmware Upgrade[3/20]" },
        { true,  false, 0, "DorrenZuza", "Firmware Upgrade[0/20]: DorrenZuza" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        upgrader.flags.serialMode = c.serial;
        upgrader.flags.factoryTestMode = c.test;
        upgrader.flags.autoModeSuccesses = c.successes;
        wizard.SetTitle (c.text, false);
        EXPECT_EQ (wizard.getWindowTitle(), c.title);
    }
}

TEST_F (WizardWindow, TheDialogShowsTheTitle)
{
    juce::String titleShown;

    // runWizard skips the hub warning, so the wizard is the only dialog recorded.
    const auto result = runWizard (upgrader, dialogs, [&] (Wizard& wizard)
    {
        // The wizard sits inside a DialogWindow, and SetTitle renames that window, which
        // titleShown captures while it is still open.
        auto* window = wizard.findParentComponentOfClass<juce::DialogWindow>();
        ASSERT_NE (window, nullptr);
        wizard.SetTitle ("DorrenZuza", false);
        titleShown = window->getName();
    }, true, 200);

    ASSERT_EQ (dialogs.shown().size(), 1u);
    // The recorded title is the one the dialog opened with, before the script renamed it.
    EXPECT_EQ (dialogs.shown()[0].title, "Firmware Upgrade");
    // The script closes nothing, so the dialog is recorded as left open, yet the run still returns
    // 0.
    EXPECT_TRUE (dialogs.shown()[0].leftOpen);
    EXPECT_EQ (result, 0);
    EXPECT_EQ (titleShown, "Firmware Upgrade: DorrenZuza");
}

// With nothing running, every way out closes the wizard at once, in auto mode too (it
// only chains steps that run).
TEST_F (WizardWindow, ClosesAtOnceWhenNothingRuns)
{
    struct Case { const char* name; bool autoMode; std::function<void (Wizard&)> close; };
    const Case cases[] =
    {
        { "close button",              false, [] (Wizard& w) { pressCloseButton (w); } },
        { "close button in auto mode", true,  [] (Wizard& w) { pressCloseButton (w); } },
        { "Esc",                       false, [] (Wizard& w) { press (w, juce::KeyPress::escapeKey); } },
        { "Esc in auto mode",          true,  [] (Wizard& w) { press (w, juce::KeyPress::escapeKey); } },
        { "quit",                      false, [] (Wizard& w) { w.quit(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The flag is set on the shared upgrader before each run, so the new wizard starts in that
        // mode.
        upgrader.flags.autoMode = c.autoMode;

        // Every case opens a new dialog; shown() keeps growing, so back() is this case's entry.
        runWizard (upgrader, dialogs, [&] (Wizard& wizard)
        {
            c.close (wizard);
            // Both hold right after the close call, still inside the script.
            EXPECT_TRUE (wizard.isClosing());
            EXPECT_FALSE (wizard.isBusy());
        }, true, 200);

        EXPECT_FALSE (dialogs.shown().back().leftOpen);
        EXPECT_EQ (dialogs.shown().back().result, 0);
    }
}

TEST_F (WizardWindow, HubWarningComesFirstAndCanBeDeclined)
{
    // The queued false answers the warning, which is an OK/Cancel question.
    dialogs.answer (false);
    EXPECT_EQ (upgrader.runWizardDialogModal (179, nullptr, true, true, false), 0);

    ASSERT_EQ (dialogs.shown().size(), 1u) << "no wizard after a declined warning";
    const auto& warning = dialogs.shown()[0];
    EXPECT_EQ (warning.kind, ShownDialog::Kind::okCancel);
    EXPECT_EQ (warning.style, tarvo::AlertStyle::warning);
    EXPECT_EQ (warning.title, "Firmware Upgrader about to start");
    EXPECT_EQ (warning.text, "\n* IMPORTANT WARNING! *\n\nFAILURE TO FOLLOW THESE INSTRUCTIONS COULD DAMAGE YOUR DEVICE!!\n\n"
                             "- Connect ONLY the device you want to update\n- Make sure the power supply is connected (if any)\n"
                             "- Connect device directly to computer (no hub)\n- Do not touch device during firmware update");

    // Confirmed, the wizard opens; closed, the result is 0.
    dialogs.answer (true).driveModal ([] (juce::Component& content) { dynamic_cast<Wizard&> (content).quit(); }, "Firmware Upgrade");
    // Three entries: the declined warning, the confirmed one and the wizard, which quit closed.
    EXPECT_EQ (upgrader.runWizardDialogModal (179, nullptr, true, true, false), 0);
    ASSERT_EQ (dialogs.shown().size(), 3u);
    EXPECT_FALSE (dialogs.shown()[2].leftOpen);
}

TEST_F (WizardWindow, UpdateDeviceNameShowsTheHelp)
{
    Wizard wizard (upgrader.flags, 179, true);
    // The help is a message, so an answer is queued before the click.
    dialogs.acknowledge();
    click (wizard.getUpdateDeviceNameButton());

    ASSERT_EQ (dialogs.shown().size(), 1u);
    EXPECT_EQ (dialogs.shown()[0].style, tarvo::AlertStyle::plain);
    EXPECT_EQ (dialogs.shown()[0].title, "");
    EXPECT_EQ (dialogs.shown()[0].text,
               "After \"Audio MIDI Setup\" opened.\n\n1. Check \"Show MIDI Studio\" \non \"Window\" pull-down menu, \nat the top "
               "task-bar.\n\n2. Drag the sroll-bar to find out your device\nand click to select it.\nThen turn off your device."
               "\n\n3. Click \"Remove Device\" (or press Backspace).\n\nThen turn on your device again. \nThe displaying name of "
               "your device \nwill be updated!");
    // Showing the help does not touch the steps.
    EXPECT_EQ (wizard.getCurrentStep(), -1);

    // The spaces in the path are escaped with backslashes for the shell, and the flag picks
    // /System/Applications over /Applications.
    EXPECT_EQ (tarvo::audioMidiSetupCommand (true), "open /System/Applications/Utilities/Audio\\ MIDI\\ Setup.app");
    EXPECT_EQ (tarvo::audioMidiSetupCommand (false), "open /Applications/Utilities/Audio\\ MIDI\\ Setup.app");
}

// ScopedFlag flips the flag for its scope and puts back the old value when it ends: the inner one
// turns true into false, so it inverts rather than always setting true.
TEST (WizardScopedFlag, NestedScopesRestoreTheFlag)
{
    bool flag = false;
    {
        const tarvo::UpgradeHelpers::ScopedFlag outer (flag);
        EXPECT_TRUE (flag);
        {
            const tarvo::UpgradeHelpers::ScopedFlag inner (flag);
            EXPECT_FALSE (flag);
        }
        EXPECT_TRUE (flag);
    }
    EXPECT_FALSE (flag);
}
