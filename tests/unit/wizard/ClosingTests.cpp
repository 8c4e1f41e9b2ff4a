// Closing the wizard while a step runs: the close ends what the step does (the wait for
// a device, a chooser, a transfer), no dialog of the wizard stays open and nothing of the
// step goes on after it, and the wizard's window ends only once the step has returned.
// A transfer stops between two frames, and the unit it leaves in its boot loader is
// upgraded all the same: by the same window after Esc, by a new wizard after closing.

#include "WizardFixture.h"

using namespace vexa::test;

namespace
{

    int writesOf (const SimulatedDevice& device)
    {
        const auto frames = device.receivedFrames();
        return (int) std::count_if (frames.begin(), frames.end(), [] (const auto& f) { return f.command == tarvo::cmdWrite; });
    }

    class ClosingTheWizard : public ::testing::Test
    {
    protected:
        /** Runs the wizard as the editor does (without the hub warning), offline; the
            script acts in its window. Returns the wizard dialog's result. */
        int runWizard (ScriptedDialogs& script, std::function<void (Wizard&)> inTheWindow)
        {
            script.driveModal ([inTheWindow] (juce::Component& content) { inTheWindow (dynamic_cast<Wizard&> (content)); },
                               "Firmware Upgrade");
            return upgrader.runWizardDialogModal (179, nullptr, false, false, false);
        }

        /** Every dialog shown, the wizard's own window included, has ended. */
        static void expectNothingLeftOpen (const ScriptedDialogs& script)
        {
            for (const auto& shown : script.shown())
                EXPECT_FALSE (shown.leftOpen) << "'" << shown.title << "' was left open";
        }

        juce::File firmwareFile (int seed)
        {
            image = makeImage (40 * 512, seed);
            const auto file = files.file ("dorren_zuza_3." + juce::String (seed) + ".bin");
            file.replaceWithData (image.getData(), image.getSize());
            return file;
        }

        /** Steps 3 to 5 by hand on a unit in its boot loader, ending in a success. */
        void activateLoadAndUpgrade (ScriptedDialogs& script, Wizard& wizard, int seed)
        {
            script.driveModal (deviceChooser (manager), chooseDevice)
                  .chooseFile (firmwareFile (seed), "Choose The Firmware File")
                  .acknowledge ("Firmware Upgrade Success");
            click (wizard.getStepButton (2));
            click (wizard.getStepButton (3));
            click (wizard.getStepButton (4));
        }

        tarvo::FirmwareUpgrader upgrader;
        tarvo::VirtualMidiBackend midi;
        tarvo::ScopedMidiBackend scopedMidi { midi };
        ScriptedDialogs dialogs;
        tarvo::ScopedTransferTiming timing { fastTransfer() };
        TemporaryFolder files;
        juce::MemoryBlock image;
    };
}

//==============================================================================
// What users met: no unit plugged in, "Connect" waits, the chooser warns that it finds
// none and opens; the wizard is closed behind it, then "OK" is pressed in the chooser.
// The chooser has to end with the wizard, and step 1 must not go on with the choice.
TEST_F (ClosingTheWizard, OverTheDeviceChooserEndsTheChooserAndTheStep)
{
    midi.addOutput ("USB MIDI Keyboard");   // something the chooser lists and "OK" takes

    const auto result = runWizard (dialogs, [this] (Wizard& wizard)
    {
        dialogs.acknowledge()   // "Warning: Cannot find target unit!"
               .driveModal ([&wizard] (juce::Component& chooser)
               {
                   pressCloseButton (wizard);
                   EXPECT_TRUE (wizard.isClosing());
                   EXPECT_TRUE (wizard.isBusy()) << "the window must stay while step 1 is on the stack";
                   dynamic_cast<tarvo::UpgradePortChooser&> (chooser).getConfirmButton().triggerClick();
               }, chooseDevice);

        click (wizard.getStepButton (0));

        EXPECT_FALSE (wizard.isBusy());
        EXPECT_EQ (wizard.getCurrentStep(), -1) << "step 1 took the device picked after the close";
        EXPECT_EQ (wizard.getWindowTitle(), "Firmware Upgrade");
    });

    EXPECT_EQ (result, 0);
    EXPECT_EQ (alertsShown (dialogs), juce::StringArray ("|Warning: Cannot find target unit!"));
    ASSERT_EQ (choosersShown (dialogs), juce::StringArray ("Firmware Upgrade", chooseDevice));
    EXPECT_EQ (dialogs.shown().back().result, 0) << "the chooser took the OK that came after the close";
    expectNothingLeftOpen (dialogs);
}

// The close button during the wait for a device ends the wait at its next look (a
// second at most); neither the chooser nor its warning opens.
TEST_F (ClosingTheWizard, DuringTheWaitForADeviceEndsTheWait)
{
    juce::StringArray titles;

    const auto result = runWizard (dialogs, [&] (Wizard& wizard)
    {
        WhenTrue closeAtTheSecondLook ([&] { return wizard.getWindowTitle() == "Firmware Upgrade: (2)"; },
                                       [&] { pressCloseButton (wizard); });
        WhenTrue recordTitles ([&] { titles.addIfNotAlreadyThere (wizard.getWindowTitle()); return false; }, [] {});

        click (wizard.getStepButton (0));
        EXPECT_TRUE (closeAtTheSecondLook.fired);
    });

    EXPECT_EQ (result, 0);
    EXPECT_EQ (choosersShown (dialogs), juce::StringArray ("Firmware Upgrade"));
    EXPECT_TRUE (alertsShown (dialogs).isEmpty()) << alertsShown (dialogs).joinIntoString ("\n");
    EXPECT_FALSE (titles.contains ("Firmware Upgrade: (4)")) << titles.joinIntoString (", ");
    expectNothingLeftOpen (dialogs);
}

//==============================================================================
// A transfer stops at the frame boundary after the request: the boot loader never sees
// half a frame. The unit keeps part of the image, in its boot loader or back in normal
// operation after the destructor's sweep, and either way a wizard takes it through to
// a finished upgrade.
TEST_F (ClosingTheWizard, StopsATransferBetweenFramesAndTheUnitIsUpgradedAfterwards)
{
    struct Case { const char* name; bool escape; bool unitLeavesOnReset; };
    const Case cases[] =
    {
        { "Esc, then the same window",                                       true,  true },
        { "the close button, the sweep, a new wizard",                       false, true },
        { "the close button, a unit that stays in its boot loader, a new wizard", false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScriptedDialogs script;
        SimulatedDevice::Options options;
        options.startInBootLoader = true;
        options.restartDelayMs = 5.0;
        options.bootLoader.leavesOnReset = c.unitLeavesOnReset;
        options.bootLoader.replyDelayMs = 3.0;
        SimulatedDevice unit (midi, options);

        juce::String headingAfterStop;

        const auto result = runWizard (script, [&] (Wizard& wizard)
        {
            wizard.updateProgress (1);   // steps 1 and 2 are done: the unit is in its boot loader
            script.driveModal (deviceChooser (manager), chooseDevice)
                  .chooseFile (firmwareFile (1), "Choose The Firmware File");
            click (wizard.getStepButton (2));
            click (wizard.getStepButton (3));

            WhenTrue stop ([&] { return wizard.isWritingFrames() && writesOf (unit) >= 5; },
                           [&]
                           {
                               if (c.escape)
                                   press (wizard, juce::KeyPress::escapeKey);
                               else
                                   pressCloseButton (wizard);
                           });
            click (wizard.getStepButton (4));

            EXPECT_TRUE (stop.fired);
            EXPECT_FALSE (wizard.isWritingFrames());
            headingAfterStop = wizard.getHeading();

            if (! c.escape)
                return;

            // Esc left the window open; "Connect" finds the unit in its boot loader.
            EXPECT_EQ (wizard.getCurrentStep(), -1);
            ASSERT_EQ (unit.getMode(), SimulatedDevice::Mode::bootLoader);
            click (wizard.getStepButton (0));
            click (wizard.getStepButton (1));
            ASSERT_EQ (wizard.getCurrentStep(), 1);
            activateLoadAndUpgrade (script, wizard, 2);
            EXPECT_TRUE (keptImage (unit, image));
            wizard.quit();
        });

        EXPECT_EQ (result, 0);

        expectNothingLeftOpen (script);

        // Whole frames only, and fewer writes than the image has blocks.
        EXPECT_TRUE (unit.protocolErrors().isEmpty()) << unit.protocolErrors().joinIntoString ("\n");
        const auto letters = commandLetters (unit.receivedFrames());
        EXPECT_TRUE (letters.startsWith ("CEWWWWW")) << letters;
        std::cout << "[ figure ] " << c.name << ": stopped after " << letters.substring (2).initialSectionContainingOnly ("W").length()
                  << " of 40 blocks\n";

        if (c.escape)
        {
            EXPECT_EQ (headingAfterStop, "The upgrade was stopped: click \"Connect\" to finish it.");
            EXPECT_EQ (alertsShown (script), juce::StringArray (success)) << "only the second round says anything";
            EXPECT_EQ (unit.getNumUpgradeRequests(), 0);
            continue;
        }

        EXPECT_TRUE (alertsShown (script).isEmpty()) << alertsShown (script).joinIntoString ("\n");
        const auto writes = writesOf (unit);
        EXPECT_LT (writes, 40);
        EXPECT_EQ (letters, "CE" + juce::String::repeatedString ("W", writes) + "R") << "the sweep's reset follows the last write";

        // The next wizard: the unit is back in normal operation, or still in its boot loader.
        const auto stayed = ! c.unitLeavesOnReset;
        ASSERT_TRUE (runMessageLoopUntil ([&] { return unit.getMode() == (stayed ? SimulatedDevice::Mode::bootLoader
                                                                                  : SimulatedDevice::Mode::normal); }));
        unit.setBootLoaderBehaviour ({});   // the whole image checks out

        Wizard next (upgrader.flags, 179, false);
        if (! stayed)
            script.driveModal (deviceChooser ("DorrenZuza"), chooseDevice);
        click (next.getStepButton (0));
        ASSERT_EQ (next.getCurrentStep(), 0);
        click (next.getStepButton (1));
        ASSERT_EQ (next.getCurrentStep(), 1);
        EXPECT_EQ (unit.getNumUpgradeRequests(), stayed ? 0 : 1);

        activateLoadAndUpgrade (script, next, 2);

        EXPECT_EQ (alertsShown (script), juce::StringArray (success));
        EXPECT_TRUE (keptImage (unit, image));
        EXPECT_TRUE (unit.protocolErrors().isEmpty()) << unit.protocolErrors().joinIntoString ("\n");
        EXPECT_TRUE (runMessageLoopUntil ([&] { return unit.getMode() == SimulatedDevice::Mode::normal; }));
    }
}
