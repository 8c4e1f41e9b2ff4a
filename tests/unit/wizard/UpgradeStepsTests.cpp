// The wizard's five steps and the reset sweep, driven like a user through the dialog
// seam, against simulated devices on virtual MIDI ports and the test firmware server.

#include "WizardFixture.h"

#include "../catalogue/CatalogueFixture.h"

using namespace vexa::test;

namespace
{
    // The port name a unit in its boot loader shows; steps 3 and 5 open it, and step 3 reports it
    // when it cannot.
    const juce::String wizardUpgradePort = "Tarvo firmware upgrade 1.3";
    // Raised when more than one candidate device is found, in the title|text form alertsShown
    // returns.
    const juce::String connectOnly = "Firmware Upgrade|Connect ONLY the device you want to update.";
    // The no-target warning has an empty title. Tests remove it before comparing, because whether
    // it appears depends on the case, not on what is being judged.
    const juce::String noTarget = "|Warning: Cannot find target unit!";

    /** Hosts the wizard in a window (off the screen) and records every title it gives the
        window; steps change it inside their waits. */
    class TitleRecorder final : private juce::ComponentListener
    {
    public:
        // setContentNonOwned leaves the wizard owned by the test, so it must outlive the recorder.
        // true sizes the window to the wizard.
        explicit TitleRecorder (Wizard& wizard, std::function<void (const juce::String&)> onTitle = nullptr)
            : titleChanged (std::move (onTitle))
        {
            window.setContentNonOwned (&wizard, true);
            window.addComponentListener (this);
        }

        ~TitleRecorder() override
        {
            // Clearing the content releases the wizard before the window dies, so a wizard that
            // lives on is not left inside a destroyed window.
            window.removeComponentListener (this);
            window.clearContentComponent();
        }

        // In the order the titles were set, with repeats kept, so a count shows up as a sequence.
        juce::StringArray titles;

    private:
        void componentNameChanged (juce::Component& c) override
        {
            // A window's title is its component name, so each title change arrives here.
            titles.add (c.getName());
            if (titleChanged != nullptr)
                titleChanged (c.getName());
        }

        std::function<void (const juce::String&)> titleChanged;

        // No title-bar buttons, and not added to the desktop, so nothing appears on screen.
        juce::DocumentWindow window { "Firmware Upgrade", juce::Colours::lightgrey, 0, false };
    };

    /** Presses Esc in the wizard as soon as a step locks its buttons, that is while the
        step runs and waits. */
    class EscWhileTheStepWaits final : private juce::ComponentListener
    {
    public:
        // Watches Connect's enablement: a step that runs and waits disables it while
        // stepButtonsLocked is set. The wizard must outlive this object, whose destructor removes
        // the listener.
        EscWhileTheStepWaits (Wizard& w, const tarvo::UpgraderFlags& upgraderFlags) : wizard (w), flags (upgraderFlags)
        {
            wizard.getStepButton (0).addComponentListener (this);
        }

        ~EscWhileTheStepWaits() override { wizard.getStepButton (0).removeComponentListener (this); }

    private:
        void componentEnablementChanged (juce::Component& button) override
        {
            // Both are needed: a disable without the lock pressed nothing, so only a running step
            // gets the Esc.
            if (! button.isEnabled() && flags.stepButtonsLocked)
                press (wizard, juce::KeyPress::escapeKey);
        }

        Wizard& wizard;
        const tarvo::UpgraderFlags& flags;
    };

    class UpgradeSteps : public CatalogueTest
    {
    protected:
        SimulatedDevice& addDevice (SimulatedDevice::Options options = {})
        {
            // Each device is held through a unique_ptr, so the references returned stay valid when
            // the vector grows. The devices live until the fixture ends, after the wizard.
            devices.push_back (std::make_unique<SimulatedDevice> (midi, std::move (options)));
            return *devices.back();
        }

        SimulatedDevice& addDeviceInBootLoader()
        {
            SimulatedDevice::Options options;
            options.startInBootLoader = true;
            return addDevice (options);
        }

        /** A firmware file in the server's folder. */
        juce::MemoryBlock serveFirmware (const juce::String& name, size_t size, int seed)
        {
            // The seed makes the content distinct, so keptImage can tell which version reached the
            // unit.
            auto image = makeImage (size, seed);
            folder().getChildFile (name).replaceWithData (image.getData(), image.getSize());
            return image;
        }

        /** A firmware file on the user's disk. */
        juce::File localFirmware (const juce::String& name, const juce::MemoryBlock& image)
        {
            const auto file = files.file (name);
            file.replaceWithData (image.getData(), image.getSize());
            return file;
        }

        /** The catalogue with two versions for the Dorren Zave and one for another model. */
        void serveCatalogue()
        {
            // Two entries for pid 179, 1.05 before 1.04, with another model's entry between them.
            // Auto mode takes 1.05, and in the version chooser 1.04 is the second item, since the
            // other model is not listed.
            serve ("firmware.xml",
                   "<?xml version=\"1.0\"?>\n<firmwares>\n"
                   "  <firmware pid=\"179\" name=\"DorrenZuza\" version=\"1.05\" fw=\"dorren_zuza_1.05.bin\"/>\n"
                   "  <firmware pid=\"26\" name=\"Kesto 25\" version=\"2.0\" fw=\"kesto_25_2.0.bin\"/>\n"
                   "  <firmware pid=\"179\" name=\"DorrenZuza\" version=\"1.04\" fw=\"dorren_zuza_1.04.bin\"/>\n"
                   "</firmwares>\n");
        }

        Wizard& makeWizard (bool online)
        {
            // Replaces the fixture's previous wizard; the one made here is swept and destroyed
            // before the devices.
            wizard = std::make_unique<Wizard> (upgrader.flags, 179, online);
            return *wizard;
        }

        /** Steps 1 to 3 by hand with a single device: connect, enter, activate. */
        void connectEnterActivate (Wizard& w)
        {
            // Step 1 picks the unit's normal port by name; step 3, further down, picks the port
            // listed under the manager's name.
            dialogs.driveModal (deviceChooser ("DorrenZuza"), chooseDevice);
            click (w.getStepButton (0));
            // An ASSERT failing here ends only this helper; the calling test goes on with the
            // wizard wherever it stopped.
            ASSERT_EQ (w.getCurrentStep(), 0);
            click (w.getStepButton (1));
            ASSERT_EQ (w.getCurrentStep(), 1);
            dialogs.driveModal (deviceChooser (manager), chooseDevice);
            click (w.getStepButton (2));
            ASSERT_EQ (w.getCurrentStep(), 2);
        }

        tarvo::FirmwareUpgrader upgrader;
        tarvo::VirtualMidiBackend midi;
        tarvo::ScopedMidiBackend scopedMidi { midi };
        ScriptedDialogs dialogs;
        tarvo::ScopedTransferTiming timing { fastTransfer() };
        TemporaryFolder files;
        std::vector<std::unique_ptr<SimulatedDevice>> devices;
        std::unique_ptr<Wizard> wizard;   // last: its sweep still finds the devices
    };
}

//==============================================================================
// From "Connect" to a finished upgrade

TEST_F (UpgradeSteps, AutoModeOnlineUpgradesWithoutAQuestion)
{
    auto& device = addDevice();
    serveCatalogue();
    // The 1.05 image is kept for the check at the end. 1.04 is served too, so the catalogue offers
    // both versions.
    const auto image = serveFirmware ("dorren_zuza_1.05.bin", 1500, 105);
    serveFirmware ("dorren_zuza_1.04.bin", 1500, 104);

    // Answers yes to the start warning, then drives the wizard's own window. The chooser and
    // version scripts queued after it are used while the single click inside runs.
    dialogs.answer (true, "Firmware Upgrader about to start")
           .driveModal ([&] (juce::Component& content)
                        {
                            auto& w = dynamic_cast<Wizard&> (content);
                            // 'a' switches auto mode on. Pressing it again, further down, switches
                            // it off, which is what lets the second close go through.
                            press (w, juce::KeyPress ('a'));
                            // In auto mode one click runs all five steps. The untouched choosers
                            // keep their preselected entries: the normal port, the boot loader's
                            // port and the first version.
                            click (w.getStepButton (0));

                            // Back at nothing done, ready for the next unit.
                            EXPECT_EQ (w.getCurrentStep(), -1);
                            // Only Connect is left on.
                            EXPECT_EQ (enabledStepButtons (w), 1);
                            EXPECT_EQ (w.getHeading(), "Firmware Upgrade");
                            EXPECT_EQ (w.getWindowTitle(), "Firmware Upgrade");
                            EXPECT_EQ (w.getSelectedDeviceName(), "");
                            EXPECT_EQ (upgrader.flags.autoModeSuccesses, 1);

                            w.userTriedToCloseWindow();   // refused in auto mode
                            press (w, juce::KeyPress ('a'));
                            w.userTriedToCloseWindow();
                        }, "Firmware Upgrade")
           .driveModal (untouched(), chooseDevice)
           .driveModal (untouched(), chooseDevice)
           .driveModal (untouched(), "Firmware Version");

    EXPECT_EQ (upgrader.runWizardDialogModal (179, nullptr, true, true, false), 0);

    // The start warning's text is taken from the dialog itself, so only its title and position are
    // checked.
    EXPECT_EQ (alertsShown (dialogs), juce::StringArray ("Firmware Upgrader about to start|" + dialogs.shown()[0].text));
    EXPECT_EQ (choosersShown (dialogs), juce::StringArray ("Firmware Upgrade", chooseDevice, chooseDevice, "Firmware Version"));
    EXPECT_TRUE (keptImage (device, image)) << "auto mode takes the first version of the catalogue";
    EXPECT_TRUE (device.protocolErrors().isEmpty()) << device.protocolErrors().joinIntoString ("\n");
    // A single request to enter the boot loader: the run did not repeat step 2.
    EXPECT_EQ (device.getNumUpgradeRequests(), 1);
    // The unit's restart after the transfer is asynchronous, so the loop runs until it is back in
    // normal operation.
    EXPECT_TRUE (runMessageLoopUntil ([&] { return device.getMode() == SimulatedDevice::Mode::normal; }));
}

TEST_F (UpgradeSteps, ByHandOnlineAnsweringEveryChooser)
{
    auto& device = addDevice();
    serveCatalogue();
    serveFirmware ("dorren_zuza_1.05.bin", 1024, 105);
    const auto older = serveFirmware ("dorren_zuza_1.04.bin", 700, 104);

    // The one upgrade that runs the wizard's own pauses and looks at their real length:
    // the other tests shorten them.
    const tarvo::ScopedTransferTiming realWizardPauses (fastTransferRealWizardPauses());
    auto& w = makeWizard (true);

    // Step 1: the device is there from the start, so the title never counts.
    {
        // Scoped, so the window hands the wizard back once step 1 is done. Because the device was
        // there at once, the only title change is the device's name.
        TitleRecorder recorder (w);
        dialogs.driveModal (deviceChooser ("DorrenZuza"), chooseDevice);
        click (w.getStepButton (0));
        EXPECT_EQ (recorder.titles.joinIntoString (","), "Firmware Upgrade: DorrenZuza") << "no counting";
    }
    EXPECT_EQ (w.getWindowTitle(), "Firmware Upgrade: DorrenZuza");
    EXPECT_EQ (w.getCurrentStep(), 0);
    // Connect and Enter.
    EXPECT_EQ (enabledStepButtons (w), 2);
    EXPECT_EQ (w.getSelectedDeviceName(), "DorrenZuza");

    // Step 2: the device restarts into its boot loader.
    click (w.getStepButton (1));
    EXPECT_EQ (w.getCurrentStep(), 1);
    // Step 2 sent one request, and the simulated unit is now in its boot loader.
    EXPECT_EQ (device.getNumUpgradeRequests(), 1);
    EXPECT_EQ (device.getMode(), SimulatedDevice::Mode::bootLoader);

    // Step 3: its upgrade-mode port, shown under the manager's name.
    dialogs.driveModal (deviceChooser (manager), chooseDevice);
    click (w.getStepButton (2));
    EXPECT_EQ (w.getCurrentStep(), 2);
    EXPECT_EQ (w.getUpgradePortName(), wizardUpgradePort);
    // Connect is off while the upgrade-mode port is open.
    EXPECT_FALSE (w.getStepButton (0).isEnabled());
    ASSERT_NE (w.getTransferHandler(), nullptr);
    EXPECT_TRUE (w.getTransferHandler()->isOpen());

    // Step 4: the user takes the older of the two versions.
    dialogs.driveModal ([] (juce::Component& content)
                        {
                            auto& chooser = dynamic_cast<tarvo::FirmwareSelectComponent&> (content);
                            EXPECT_EQ (chooser.getComboBox().getText(), "DorrenZuza V1.05");
                            // Item 2 is 1.04; the synchronous notification updates the combo box's
                            // text before the check.
                            chooser.getComboBox().setSelectedId (2, juce::sendNotificationSync);
                            EXPECT_EQ (chooser.getComboBox().getText(), "DorrenZuza V1.04");
                            chooser.getOkButton().triggerClick();
                        }, "Firmware Version");
    click (w.getStepButton (3));
    EXPECT_EQ (w.getCurrentStep(), 3);
    // The comparison value follows enabledStepButtons' own convention; the message gives what it
    // means here.
    EXPECT_EQ (enabledStepButtons (w), -1) << "Connect and Enter stay off after the image is loaded";
    EXPECT_TRUE (w.getStepButton (4).isEnabled());
    // Loaded before the transfer: the program is the whole 700-byte file.
    EXPECT_EQ (w.getTransferHandler()->getProgramSize(), older.getSize());

    // Step 5.
    dialogs.acknowledge ("Firmware Upgrade Success");
    // Step 5 sends the program and then raises the success alert queued above.
    click (w.getStepButton (4));

    EXPECT_EQ (alertsShown (dialogs), juce::StringArray ("Firmware Upgrade Success|Your firmware has been upgraded!"));
    EXPECT_EQ (dialogs.shown().back().style, tarvo::AlertStyle::information);
    EXPECT_TRUE (keptImage (device, older));
    EXPECT_TRUE (device.protocolErrors().isEmpty()) << device.protocolErrors().joinIntoString ("\n");
    // A finished upgrade resets the wizard to its starting state: no step, no progress, no device,
    // the port closed.
    EXPECT_EQ (w.getCurrentStep(), -1);
    EXPECT_EQ (w.getProgress(), 0.0);
    EXPECT_EQ (w.getHeading(), "Firmware Upgrade");
    EXPECT_EQ (w.getSelectedDeviceName(), "");
    EXPECT_EQ (w.getUpgradePortName(), "");
    EXPECT_FALSE (w.getTransferHandler()->isOpen());
    // A manual upgrade leaves the auto-mode counter at 0.
    EXPECT_EQ (upgrader.flags.autoModeSuccesses, 0) << "only auto mode counts";
}

TEST_F (UpgradeSteps, OfflineRefusesAFileForAnotherProduct)
{
    auto& device = addDevice();
    const auto image = makeImage (2000, 3);
    // The same bytes under two names: refusing the first and taking the second shows that the
    // check goes by file name only.
    const auto wrong = localFirmware ("tarvo_kesto_25_2.0.bin", image);
    const auto right = localFirmware ("Dorren_Zuza_1.06.bin", image);

    dialogs.driveModal ([&] (juce::Component& content)
    {
        auto& w = dynamic_cast<Wizard&> (content);
        connectEnterActivate (w);

        // The refused file raises a "Load File" alert; the chooser is then offered again with the
        // right file on the next click.
        dialogs.chooseFile (wrong, "Choose The Firmware File").acknowledge ("Load File");
        click (w.getStepButton (3));
        EXPECT_EQ (w.getCurrentStep(), 2) << "the step stays at step 4";
        EXPECT_FALSE (w.getStepButton (4).isEnabled());

        dialogs.chooseFile (right, "Choose The Firmware File");
        click (w.getStepButton (3));
        EXPECT_EQ (w.getCurrentStep(), 3);

        dialogs.acknowledge ("Firmware Upgrade Success");
        click (w.getStepButton (4));
        // Ends the wizard's modal loop, so runWizardDialogModal below returns.
        w.quit();
    }, "Firmware Upgrade");

    EXPECT_EQ (upgrader.runWizardDialogModal (179, nullptr, false, false, false), 0);

    EXPECT_EQ (alertsShown (dialogs), juce::StringArray ("Load File|Not the matching firmware!\nThe DorrenZuza takes files named *dorren_zuza_*.bin.",
                                                         "Firmware Upgrade Success|Your firmware has been upgraded!"));
    // Dialogs in order: 0 is the wizard's window, 1 and 2 are the device choosers of steps 1 and
    // 3, 3 is the file chooser, and 4 is the refusal.
    const auto& refusal = dialogs.shown()[4];
    EXPECT_EQ (refusal.style, tarvo::AlertStyle::warning);
    EXPECT_EQ (dialogs.shown()[3].wildcard, "*.bin");
    EXPECT_TRUE (keptImage (device, image));
}

TEST_F (UpgradeSteps, SerialModeStartsOverUntilTwentyUpgrades)
{
    auto& device = addDevice();
    const auto image = makeImage (600, 9);
    const auto file = localFirmware ("dorren_zuza_2.0.bin", image);

    auto& w = makeWizard (false);
    // Auto mode, then 's' on top of it, which the test's name calls serial mode.
    press (w, juce::KeyPress ('a'));
    press (w, juce::KeyPress ('s'));
    // Starting at 18, the two rounds make the 19th and 20th upgrades. At 20 the counter returns to
    // 0 and the title shows "[20/20]".
    upgrader.flags.autoModeSuccesses = 18;

    // Two rounds: the 19th and the 20th upgrade of the run.
    for (int round = 0; round < 2; ++round)
        dialogs.driveModal (untouched(), chooseDevice).driveModal (untouched(), chooseDevice).chooseFile (file);

    // One click runs both rounds back to back; each round uses two device choosers and, offline, a
    // file chooser.
    click (w.getStepButton (0));

    EXPECT_EQ (device.getNumUpgradeRequests(), 2);
    // One restart into the boot loader and one reset after the transfer, per round.
    EXPECT_EQ (device.getNumResets(), 2);
    EXPECT_TRUE (keptImage (device, image));
    EXPECT_EQ (upgrader.flags.autoModeSuccesses, 0) << "the run ends at 20 and the count starts again";
    EXPECT_EQ (w.getWindowTitle(), "Firmware Upgrade[20/20]");
    EXPECT_TRUE (alertsShown (dialogs).isEmpty());
}

//==============================================================================
// Step 1

TEST_F (UpgradeSteps, Step1WaitsForAnInputCountingInTheTitleUntilEsc)
{
    // The looks for the device at their real length of a second each.
    const tarvo::ScopedTransferTiming realWizardPauses (fastTransferRealWizardPauses());
    // With an output but no input, step 1 keeps looking, adding a second count to the title each
    // time.
    midi.addOutput ("DorrenZuza");   // an output, but no input yet
    auto& w = makeWizard (true);

    // The user presses Esc once the title has counted the first second.
    TitleRecorder recorder (w, [&w] (const juce::String& title)
    {
        // Esc at the first count ends the wait at once, so no "(2)" is recorded.
        if (title.endsWith ("(1)"))
            press (w, juce::KeyPress::escapeKey);
    });
    // The chooser still opens after the wait. The script checks that the title is back and the
    // buttons are unlocked, then cancels it (last argument false).
    dialogs.driveModal ([&] (juce::Component& content)
                        {
                            EXPECT_EQ (w.getWindowTitle(), "Firmware Upgrade");
                            EXPECT_EQ (enabledStepButtons (w), 1) << "unlocked while the chooser is open";
                            deviceChooser ("DorrenZuza", {}, false) (content);
                        }, chooseDevice);

    const auto started = juce::Time::getMillisecondCounter();
    click (w.getStepButton (0));

    // Without Esc the title would count to 15; the time is only a hang guard.
    EXPECT_EQ (recorder.titles.joinIntoString (","), "Firmware Upgrade: (1),Firmware Upgrade");
    // Ten seconds is only a guard; without Esc the counting would run to 15.
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 10 * 1000u) << "Esc did not end the waiting";
    EXPECT_EQ (w.getCurrentStep(), -1);
    EXPECT_EQ (w.getWindowTitle(), "Firmware Upgrade");
}

TEST_F (UpgradeSteps, Step1JudgesTheDevicePicked)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> outputs;     // each with an input of the same name
        // testMode sets factoryTestMode; anyProduct lets step 1 take a model other than the
        // wizard's pid 179.
        bool testMode, anyProduct;
        const char* pick;                     // empty: the preselected entry
        // False when the no-target warning is expected before the chooser, so the script
        // acknowledges it first.
        bool targetFound;
        juce::String alert;                   // empty: accepted
        // The pid step 1 should adopt; 0 in the refused cases, where it is not checked.
        int acceptedPid;
    };

    const Case cases[] =
    {
        { "our device", { "DorrenZuza" }, false, true, "", true, "", 179 },
        { "an unknown device", { "USB Keyboard" }, false, true, "", false,
          "Firmware Upgrade|\"USB Keyboard\"\nThis device may be not able to be upgraded by this software.", 0 },
        { "another model, any product", { "Tarvo Kesto 25", "DorrenZuza" }, false, true, "Tarvo Kesto 25", true, "", 26 },
        { "another model, only ours", { "Tarvo Kesto 25", "DorrenZuza" }, false, false, "Tarvo Kesto 25", true,
          "Firmware Upgrade|The current Vexa cannot upgrade for this device.", 0 },
        { "two of ours", { "DorrenZuza", "DorrenZuza" }, false, true, "", true, connectOnly, 0 },
        { "two of ours, only ours", { "DorrenZuza", "DorrenZuza" }, false, false, "", true, connectOnly, 0 },
        { "factory board in test mode", { "TARVO Midi 2" }, true, true, "", false, "", 179 },
        { "factory board outside test mode", { "TARVO Midi 2" }, false, true, "", false,
          "Firmware Upgrade|\"TARVO Midi 2\"\nThis device may be not able to be upgraded by this software.", 0 },
        { "one boot loader in test mode", { "Tarvo firmware upgrade 1.3" }, true, true, "", false, "", 179 },
        { "two boot loaders in test mode", { "Tarvo firmware upgrade 1.3", "Tarvo firmware upgrade 1.3" }, true, true, "", false,
          connectOnly, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A backend per case, installed over the fixture's for this iteration only, so the ports
        // of one case do not leak into the next.
        tarvo::VirtualMidiBackend ports;
        tarvo::ScopedMidiBackend scoped (ports);
        for (const auto* name : c.outputs)
        {
            ports.addOutput (name);
            ports.addInput (name);
        }

        ScriptedDialogs script;
        Wizard w (upgrader.flags, 179, true);
        // The flags live in the fixture's upgrader and persist across cases, so each case sets
        // both. They take effect when the step runs, after the wizard was made.
        upgrader.flags.factoryTestMode = c.testMode;
        upgrader.flags.anyProduct = c.anyProduct;

        if (! c.targetFound)
            script.acknowledge();
        // Picks c.pick by name, or keeps the chooser's preselected entry when it is empty.
        script.driveModal (deviceChooser ({}, c.pick), chooseDevice);
        if (c.alert.isNotEmpty())
            script.acknowledge ("Firmware Upgrade");

        click (w.getStepButton (0));

        auto alerts = alertsShown (script);
        // With the no-target warning removed, only the judgement of the pick is compared.
        alerts.removeString (noTarget);
        EXPECT_EQ (alerts.joinIntoString ("\n"), c.alert);

        if (c.alert.isEmpty())
        {
            EXPECT_EQ (w.getCurrentStep(), 0);
            EXPECT_EQ (w.getCurrentPid(), c.acceptedPid);
            // Test mode adds a dot after the title. For "factory board in test mode" it reads
            // "Firmware Upgrade.: " followed by the name of product 179.
            EXPECT_EQ (w.getWindowTitle(), "Firmware Upgrade" + juce::String (c.testMode ? "." : "") + ": "
                                               + tarvo::Product::getName (tarvo::Product (c.acceptedPid)));
            EXPECT_TRUE (w.getStepButton (1).isEnabled());
        }
        else
        {
            EXPECT_EQ (w.getCurrentStep(), -1);
            // Every refusal here is an information alert, not a warning.
            EXPECT_EQ (script.shown().back().style, tarvo::AlertStyle::information);
        }
    }
}

TEST_F (UpgradeSteps, Step1OffersToBringUnitsOutOfTheirBootLoader)
{
    // resets is what the boot-loader unit should have received. stuckPort adds an upgrade-mode
    // output with no unit behind it, so a port remains after the sweep.
    struct Case { const char* name; bool autoMode, yes, stuckPort; int resets; bool stillInUpgradeMode; };
    const Case cases[] =
    {
        { "yes",                 false, true,  false, 1, false },
        { "no",                  false, false, false, 0, false },
        { "auto mode asks not",  true,  true,  false, 1, false },
        { "a unit stays",        false, true,  true,  1, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        tarvo::VirtualMidiBackend ports;
        tarvo::ScopedMidiBackend scoped (ports);
        SimulatedDevice ours (ports);
        SimulatedDevice::Options waiting;
        waiting.startInBootLoader = true;
        SimulatedDevice inBootLoader (ports, waiting);
        if (c.stuckPort)
            ports.addOutput ("Tarvo firmware upgrade 2.0");

        ScriptedDialogs script;
        Wizard w (upgrader.flags, 179, true);
        upgrader.flags.autoMode = c.autoMode;

        // With a unit in its boot loader the chooser picks nothing by itself.
        script.acknowledge().driveModal (deviceChooser ({}, "DorrenZuza"), chooseDevice);
        // Outside auto mode the user is asked and answers with c.yes. In auto mode there is no
        // question, and the units are released all the same (1 reset).
        if (! c.autoMode)
            script.answer (c.yes, "Firmware Upgrade");
        if (c.stillInUpgradeMode)
            script.acknowledge ("Firmware Upgrade");

        click (w.getStepButton (0));
        // Reset here, since the flags persist into the next case.
        upgrader.flags.autoMode = false;

        auto alerts = alertsShown (script);
        alerts.removeString (noTarget);
        juce::StringArray expected;
        if (! c.autoMode)
            expected.add ("Firmware Upgrade|It looks like some of your units are already in firmware upgrade mode. \n"
                          " Do you want to let them leave firmware upgrade mode?");
        if (c.stillInUpgradeMode)
            expected.add ("Firmware Upgrade|It looks like your device is still in firmware upgrade mode. \n"
                          "Please turn off and turn on the device and try again.");
        EXPECT_EQ (alerts, expected);
        if (c.stillInUpgradeMode)
            EXPECT_EQ (script.shown().back().style, tarvo::AlertStyle::warning);

        EXPECT_EQ (inBootLoader.getNumResets(), c.resets);
        EXPECT_TRUE (inBootLoader.protocolErrors().isEmpty()) << inBootLoader.protocolErrors().joinIntoString ("\n");
        // Either way step 1 ends without a device; the user connects again.
        EXPECT_EQ (w.getCurrentStep(), -1) << "the user connects again once the units are back";
        // The unit in normal operation is never asked to enter its boot loader.
        EXPECT_EQ (ours.getNumUpgradeRequests(), 0);
    }
}

//==============================================================================
// Step 2

TEST_F (UpgradeSteps, Step2EscEndsTheWaitForADeviceThatDoesNotReact)
{
    struct Case { const char* name; const char* port; bool testMode; int stepAfter; };
    const Case cases[] =
    {
        { "our device",                 "DorrenZuza",   false, 0 },
        { "factory board in test mode", "TARVO Midi 2", true,  1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        tarvo::VirtualMidiBackend ports;
        tarvo::ScopedMidiBackend scoped (ports);

        // A device whose boot loader answers to another upgrade id never restarts.
        SimulatedDevice::Options deaf;
        deaf.normalPortName = c.port;
        deaf.upgradeId = 1;
        SimulatedDevice device (ports, deaf);

        // The receiver may run off the message thread, hence the mutex on both sides.
        std::vector<juce::MemoryBlock> received;
        std::mutex receivedLock;
        device.setNormalModeReceiver ([&] (const juce::MidiMessage& m)
        {
            const std::lock_guard<std::mutex> guard (receivedLock);
            received.emplace_back (m.getRawData(), (size_t) m.getRawDataSize());
        });

        ScriptedDialogs script;
        Wizard w (upgrader.flags, 179, true);
        upgrader.flags.factoryTestMode = c.testMode;
        // The factory board is not taken as the target, so the no-target warning comes first.
        if (c.testMode)
            script.acknowledge();
        script.driveModal (deviceChooser ({}), chooseDevice);
        click (w.getStepButton (0));
        ASSERT_EQ (w.getCurrentStep(), 0);

        // The user presses Esc while the step waits (its buttons are locked then).
        const EscWhileTheStepWaits esc (w, upgrader.flags);
        // The click returns once Esc has ended step 2's wait.
        click (w.getStepButton (1));

        EXPECT_EQ (w.getCurrentStep(), c.stepAfter);
        // Two buttons past the step reached: 2 for our device at step index 0, 3 for the board at
        // step index 1.
        EXPECT_EQ (enabledStepButtons (w), c.stepAfter + 2);
        EXPECT_FALSE (upgrader.flags.stepButtonsLocked);

        // The device heard one burst, the wake message and the request for the Dorren Zave,
        // where a wait that Esc did not cut short sends three.
        const std::lock_guard<std::mutex> guard (receivedLock);
        ASSERT_EQ (received.size(), 2u);
        EXPECT_EQ (received[0], juce::MemoryBlock ("\xef\x7f\x7f", 3));
        EXPECT_EQ (received[1], juce::MemoryBlock ("\xf0\x1d\x03\x01\x33\x00\x7f\x7f\xf7", 9));
    }
}

TEST_F (UpgradeSteps, Step2OnAUnitAlreadyInItsBootLoaderSendsNothing)
{
    SimulatedDevice::Options options;
    options.startInBootLoader = true;
    options.recordUpgradeTraffic = true;
    auto& device = addDevice (options);

    auto& w = makeWizard (true);
    // 't' lets step 1 take the boot loader's port, as the flag does in the case "one boot loader
    // in test mode" above; the no-target warning is acknowledged first.
    press (w, juce::KeyPress ('t'));
    dialogs.acknowledge().driveModal (deviceChooser (manager), chooseDevice);
    click (w.getStepButton (0));
    ASSERT_EQ (w.getCurrentStep(), 0);

    click (w.getStepButton (1));
    EXPECT_EQ (w.getCurrentStep(), 1);
    // Step 2 sees the unit already in its boot loader and sends it nothing.
    EXPECT_TRUE (device.upgradeTraffic().empty());
    EXPECT_EQ (device.getMode(), SimulatedDevice::Mode::bootLoader);
}

//==============================================================================
// Step 3

TEST_F (UpgradeSteps, Step3OpensTheUpgradeModePortOrSaysWhyNot)
{
    struct Case { const char* name; bool withInput, confirm; int stepAfter; const char* alert; };
    const Case cases[] =
    {
        { "opened",    true,  true,  2, "" },
        { "cancelled", true,  false, 1, "" },
        { "no input",  false, true,  1, "Midi Device|Could not open the selected MIDI input device: Tarvo firmware upgrade 1.3" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        tarvo::VirtualMidiBackend ports;
        tarvo::ScopedMidiBackend scoped (ports);
        // The output is always there, so the port is offered; without the input, opening it fails.
        ports.addOutput (wizardUpgradePort);
        if (c.withInput)
            ports.addInput (wizardUpgradePort);

        ScriptedDialogs script;
        Wizard w (upgrader.flags, 179, true);
        w.updateProgress (1);
        // confirm false cancels the chooser, which leaves the step at step index 1 without an
        // alert.
        script.driveModal (deviceChooser (manager, {}, c.confirm), chooseDevice);
        if (*c.alert != 0)
            script.acknowledge ("Midi Device");

        click (w.getStepButton (2));

        EXPECT_EQ (alertsShown (script).joinIntoString ("\n"), c.alert);
        EXPECT_EQ (w.getCurrentStep(), c.stepAfter);
        // Only a failed or cancelled step 3 turns Connect back on.
        EXPECT_EQ (w.getStepButton (0).isEnabled(), c.stepAfter == 1) << "Connect is offered again after a failure";
        // The next step's button: step 4's (3) after opening, step 3's own (2) otherwise.
        EXPECT_TRUE (w.getStepButton (c.stepAfter + 1).isEnabled());
        EXPECT_EQ (w.getTransferHandler()->isOpen(), c.stepAfter == 2);
    }
}

TEST_F (UpgradeSteps, Step3TellsTheTwoGenerationsApartByTheirBootLoader)
{
    struct Case { const char* port; int pid; };
    const Case cases[] = { { "Tarvo firmware upgrade 1.2", 186 }, { "Tarvo firmware upgrade 2.1", 2052 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.port);
        tarvo::VirtualMidiBackend ports;
        tarvo::ScopedMidiBackend scoped (ports);
        ports.addOutput (c.port);
        ports.addInput (c.port);

        ScriptedDialogs script;
        // Made for pid 186. In both cases the pid taken comes from the boot loader's port name:
        // "1.2" gives 186 and "2.1" gives 2052.
        Wizard w (upgrader.flags, 186, true);
        w.updateProgress (1);
        script.driveModal (deviceChooser (manager), chooseDevice);
        click (w.getStepButton (2));

        EXPECT_EQ (w.getCurrentStep(), 2);
        EXPECT_EQ (w.getCurrentPid(), c.pid);
        // The transfer erases, and step 4 checks file names, for the generation found.
        EXPECT_EQ (w.getTransferHandler()->getProductId(), c.pid);
    }
}

//==============================================================================
// Step 4

TEST_F (UpgradeSteps, Step4FallsBackToAFileWithoutACatalogueEntry)
{
    struct Case { const char* name; std::function<void()> server; };
    const Case cases[] =
    {
        { "no entry for 179", [this] { serve ("firmware.xml", "<firmwares><fw pid=\"26\" name=\"K\" version=\"1\" fw=\"k.bin\"/></firmwares>"); } },
        { "empty catalogue",  [this] { serve ("firmware.xml", "<firmwares/>"); } },
        { "malformed XML",    [this] { serve ("firmware.xml", "<firmwares><firmware pid="); } },
        { "server down",      [this] { pointAtNothing(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Sets up the server, or in the last case points the catalogue at nothing.
        c.server();

        ScriptedDialogs script;
        Wizard w (upgrader.flags, 179, true);
        // Steps 1 to 3 are marked done, so step 4 runs without a device.
        w.updateProgress (2);
        const auto file = localFirmware ("dorren_zuza_3.0.bin", makeImage (512, 1));
        script.chooseFile (file, "Choose The Firmware File");

        click (w.getStepButton (3));

        EXPECT_EQ (choosersShown (script), juce::StringArray ("Choose The Firmware File")) << "straight to the file chooser";
        EXPECT_TRUE (alertsShown (script).isEmpty());
        EXPECT_EQ (w.getCurrentStep(), 3);
        EXPECT_EQ (w.getTransferHandler()->getProgramSize(), 512u);
        // Points the catalogue back at the test folder, which the "server down" case changed, so
        // the next case reaches the server.
        pointAt (folderName);
    }
}

TEST_F (UpgradeSteps, Step4DownloadFailureAndTheReEntryGuard)
{
    // The entry names a file the folder does not have, so the download fails after the version is
    // confirmed.
    serve ("firmware.xml", "<firmwares><firmware pid=\"179\" name=\"DorrenZuza\" version=\"9\" fw=\"missing.bin\"/></firmwares>");
    auto& w = makeWizard (true);
    w.updateProgress (2);

    dialogs.driveModal ([&] (juce::Component& content)
                        {
                            // A second click on the step's button while its chooser is open
                            // does not start the step again.
                            w.doStep4();
                            // Runs after the second doStep4 above has returned, so the single step
                            // that remains takes the OK.
                            dynamic_cast<tarvo::FirmwareSelectComponent&> (content).getOkButton().triggerClick();
                        }, "Firmware Version")
           .acknowledge ("Firmware Download");

    click (w.getStepButton (3));

    EXPECT_EQ (alertsShown (dialogs), juce::StringArray ("Firmware Download|Could not download firmware file"));
    EXPECT_EQ (dialogs.shown().back().style, tarvo::AlertStyle::warning);
    // After a failed download the flags are clear and step 4 can be run again.
    EXPECT_EQ (w.getCurrentStep(), 2) << "the step can be repeated";
    EXPECT_FALSE (upgrader.flags.stepButtonsLocked);
    EXPECT_FALSE (upgrader.flags.firmwareStepRunning);
    EXPECT_TRUE (w.getStepButton (3).isEnabled());
}

TEST_F (UpgradeSteps, Step4CancelledChoosersLeaveTheStepOpen)
{
    serveCatalogue();
    auto& w = makeWizard (true);
    w.updateProgress (2);

    // Cancelling the version chooser ends step 4 without an alert.
    dialogs.driveModal ([] (juce::Component& c) { dynamic_cast<tarvo::FirmwareSelectComponent&> (c).getCancelButton().triggerClick(); },
                        "Firmware Version");
    click (w.getStepButton (3));
    EXPECT_EQ (w.getCurrentStep(), 2);

    press (w, juce::KeyPress ('m'));   // offline
    // std::nullopt cancels the file chooser offline as well.
    dialogs.chooseFile (std::nullopt, "Choose The Firmware File");
    click (w.getStepButton (3));
    EXPECT_EQ (w.getCurrentStep(), 2);
    EXPECT_TRUE (alertsShown (dialogs).isEmpty());
}

//==============================================================================
// Step 5 and closing

TEST_F (UpgradeSteps, Step5ReportsAFailedTransfer)
{
    SimulatedDevice::Options options;
    options.startInBootLoader = true;
    // The boot loader never acknowledges the connect, so step 5 fails at its start.
    options.bootLoader.acknowledgeConnect = false;
    addDevice (options);

    auto& w = makeWizard (false);
    w.updateProgress (1);
    // Offline, so step 4 takes the file from the chooser; the error alert is queued for step 5.
    dialogs.driveModal (deviceChooser (manager), chooseDevice)
           .chooseFile (localFirmware ("dorren_zuza_1.0.bin", makeImage (1024, 5)))
           .acknowledge ("Firmware Upgrade Error");

    click (w.getStepButton (2));
    click (w.getStepButton (3));
    click (w.getStepButton (4));

    EXPECT_EQ (alertsShown (dialogs), juce::StringArray ("Firmware Upgrade Error|Could not connect to hardware"));
    EXPECT_EQ (dialogs.shown().back().style, tarvo::AlertStyle::warning);
    // A failed transfer resets the wizard as a success would, with the buttons unlocked.
    EXPECT_EQ (w.getCurrentStep(), -1);
    EXPECT_EQ (w.getHeading(), "Firmware Upgrade");
    EXPECT_FALSE (upgrader.flags.stepButtonsLocked);
}

TEST_F (UpgradeSteps, ClosingAfterStep2BringsTheDeviceBack)
{
    SimulatedDevice::Options options;
    options.recordUpgradeTraffic = true;
    auto& device = addDevice (options);

    dialogs.driveModal ([&] (juce::Component& content)
    {
        auto& w = dynamic_cast<Wizard&> (content);
        dialogs.driveModal (deviceChooser ("DorrenZuza"), chooseDevice);
        click (w.getStepButton (0));
        click (w.getStepButton (1));
        ASSERT_EQ (device.getMode(), SimulatedDevice::Mode::bootLoader);

        // Closes the modal window that hosts the wizard; the wizard's destruction then sweeps the
        // unit left in its boot loader.
        w.findParentComponentOfClass<juce::DocumentWindow>()->closeButtonPressed();
    }, "Firmware Upgrade");

    EXPECT_EQ (upgrader.runWizardDialogModal (179, nullptr, false, true, false), 0);

    // The wizard is gone, and the unit heard the reset sequence: the wake message, then
    // the 17-byte reset frame.
    EXPECT_EQ (device.getNumResets(), 1);
    const auto frames = device.receivedFrames();
    ASSERT_EQ (frames.size(), 1u);
    // The only frame is a reset, and a well-formed one.
    EXPECT_EQ (frames[0].command, tarvo::cmdReset);
    EXPECT_TRUE (frames[0].valid);
    EXPECT_EQ (device.upgradeTraffic().size(), 3u + 17u * 3u);
    EXPECT_TRUE (device.protocolErrors().isEmpty()) << device.protocolErrors().joinIntoString ("\n");
    // The reset brings the unit back to normal operation asynchronously.
    EXPECT_TRUE (runMessageLoopUntil ([&] { return device.getMode() == SimulatedDevice::Mode::normal; }));
}

TEST_F (UpgradeSteps, TheSweepResetsEveryUnitOfTheSameName)
{
    // Two units with the same default port name, both waiting in their boot loader.
    auto& first = addDeviceInBootLoader();
    auto& second = addDeviceInBootLoader();

    auto& w = makeWizard (true);
    // Both units answer a single sweep, which returns true.
    EXPECT_TRUE (w.releaseUnitsFromBootLoader());

    EXPECT_EQ (first.getNumResets(), 1);
    EXPECT_EQ (second.getNumResets(), 1);

    // Nothing left in a boot loader: the wizard's own sweep at its end sends nothing.
    wizard.reset();
    // The total is unchanged, so the destructor's sweep found no unit in its boot loader and sent
    // no reset.
    EXPECT_EQ (first.getNumResets() + second.getNumResets(), 2);
}
