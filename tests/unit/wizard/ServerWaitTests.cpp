// Step 4 against a firmware server that misbehaves: the window keeps answering while it
// waits, shows that it waits, ends each wait in its message (or cancels it on Esc and
// the close button), and leaves no download file behind. Also the image checks of step 4.

#include "WizardFixture.h"

#include "../catalogue/ServerWaitFixture.h"

using namespace vexa::test;

namespace
{
    const juce::String downloadWarning = "Firmware Download|Could not download firmware file";

    // Each test gets its own upgrader, a virtual MIDI backend installed for the fixture's life,
    // scripted dialogs, and shortened transfer and network timing. Members are destroyed in
    // reverse order of declaration, so the wizard, declared last, goes first, while the backend,
    // the timing and the dialog script it may still touch are in place.
    class ServerWaits : public CatalogueTest
    {
    protected:
        /** The catalogue offers one version, served through these prefixes. The entry's
            path climbs out of the test's folder ("../"), as the client resolves it
            against the catalogue's address, so that only the firmware misbehaves. */
        void serveCatalogueWithFirmwareBehind (const juce::String& prefixes, size_t imageSize = 1536)
        {
            // The image is kept so that tests can compare the loaded program's size with it. The
            // default 1536 bytes is three 512-byte blocks, inside the 512 to 2097151 bytes step 4
            // accepts.
            image = makeImage (imageSize, 7);
            folder().getChildFile ("dorren_zuza_1.05.bin").replaceWithData (image.getData(), image.getSize());
            // The entry's path is "../" + prefixes + folderName + the file name. With "stall/" the
            // client leaves the test folder and comes back in through the server's stall prefix.
            // With "" the same file is served plainly, so the catalogue itself always answers
            // normally.
            serve ("firmware.xml", "<firmwares><firmware pid=\"179\" name=\"DorrenZuza\" version=\"1.05\" fw=\"../"
                                       + prefixes + folderName + "dorren_zuza_1.05.bin\"/></firmwares>");
        }

        // updateProgress (2) marks steps 1 to 3 as done, so step 4's button (index 3) can be
        // clicked with no device present. Each call replaces the fixture's previous wizard; the
        // old one is destroyed only after the new one exists.
        Wizard& wizardAtStep4 (bool online)
        {
            wizard = std::make_unique<Wizard> (upgrader.flags, 179, online);
            wizard->updateProgress (2);
            return *wizard;
        }

        // Presses OK in the version chooser, which takes its preselected entry; every catalogue
        // served here offers a single version for pid 179.
        static ScriptedDialogs::ModalScript confirmVersion()
        {
            return [] (juce::Component& c) { dynamic_cast<tarvo::FirmwareSelectComponent&> (c).getOkButton().triggerClick(); };
        }

        /** Step 4 ended and left the wizard at the step before, unlocked, without a file. */
        void expectBackAtStep4 (Wizard& w)
        {
            // The current step is the zero-based index of the last finished step, so 2 means step
            // 3 is done and step 4 may run again: its button (3) is on and step 5's (4) is off.
            EXPECT_EQ (w.getCurrentStep(), 2);
            EXPECT_TRUE (w.getStepButton (3).isEnabled());
            EXPECT_FALSE (w.getStepButton (4).isEnabled());
            EXPECT_FALSE (w.isWaitingForServer());
            EXPECT_FALSE (upgrader.flags.stepButtonsLocked);
            EXPECT_FALSE (upgrader.flags.firmwareStepRunning);
            EXPECT_EQ (w.getHeading(), "Upgrade Progress");
            // Any download file still present here would have outlived the step that made it, on
            // every path: failure, cancel and close alike.
            EXPECT_TRUE (tarvo::DownloadFiles::ofThisProcess().isEmpty()) << "a download file stayed";
        }

        tarvo::FirmwareUpgrader upgrader;
        tarvo::VirtualMidiBackend midi;
        // Declared after midi so that it is destroyed before the backend it installed.
        tarvo::ScopedMidiBackend scopedMidi { midi };
        ScriptedDialogs dialogs;
        tarvo::ScopedTransferTiming transferTiming { fastTransfer() };
        // Short time-outs keep the stalling cases quick; the tests that must not end by time-out
        // put the program's own timing over these.
        tarvo::ScopedNetworkTiming networkTiming { shortNetworkTiming() };
        TemporaryFolder files;
        juce::MemoryBlock image;
        std::unique_ptr<Wizard> wizard;
    };
}

//==============================================================================
struct WaitCase
{
    // Names the generated test and is what PrintTo shows in failure messages.
    const char* label;
    // Inserted between "../" and the test folder in the firmware's path, choosing how the server
    // misbehaves for the download.
    const char* prefixes;
    // True only for the cases that nothing but the shortened time-out can end.
    bool endsInATimeOut;
    // Otherwise the expected alerts, each as title|text, joined by newlines.
    const char* alert;         // empty: the image is loaded

    // Without this, googletest would print the case's raw bytes in its messages.
    friend void PrintTo (const WaitCase& c, std::ostream* os) { *os << c.label; }
};

class DownloadWaits : public ServerWaits, public ::testing::WithParamInterface<WaitCase> {};

TEST_P (DownloadWaits, EndInTheirMessageWhileTheWindowAnswers)
{
    const auto c = GetParam();
    // A busy machine must not end the cases that end for another reason with a time-out.
    std::optional<tarvo::ScopedNetworkTiming> programTiming;
    // Cases that end through the server's own behaviour run with the program's real time-outs, so
    // a slow machine cannot turn them into a time-out and pass for the wrong reason.
    if (! c.endsInATimeOut)
        programTiming.emplace (tarvo::NetworkTiming {});
    serveCatalogueWithFirmwareBehind (c.prefixes);
    auto& w = wizardAtStep4 (true);

    juce::StringArray headings;
    // The predicate never returns true, so nothing fires; it only samples the heading during the
    // waits. Only the text up to and including the first "..." is kept, so whatever follows the
    // dots does not add entries.
    WhenTrue watchHeading ([&] { if (w.isWaitingForServer()) headings.addIfNotAlreadyThere (w.getHeading().upToFirstOccurrenceOf ("...", true, false)); return false; }, [] {});

    // Scripts are queued in the order the dialogs are expected: the version chooser, then, for
    // failing cases, the download alert.
    dialogs.driveModal (confirmVersion(), "Firmware Version");
    // A non-empty C string: the case expects an alert to acknowledge.
    if (*c.alert != 0)
        dialogs.acknowledge ("Firmware Download");

    // Started before the click, so the check below covers the whole step.
    const MessageThreadWatch watch;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // The click returns only when step 4 has ended, so elapsed spans the whole wait.
    click (w.getStepButton (3));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_EQ (alertsShown (dialogs).joinIntoString ("\n"), c.alert);
    // A step that hung would still return once the time-out fires, but too late for this bound.
    EXPECT_LT (elapsed, serverWaitGuardMs) << "hang guard";
    EXPECT_TRUE (watch.answeredDuringTheWait()) << "the message thread was blocked";
    EXPECT_TRUE (headings.contains ("Downloading the firmware...")) << headings.joinIntoString (", ");
    EXPECT_FALSE (w.isWaitingForServer());
    EXPECT_TRUE (tarvo::DownloadFiles::ofThisProcess().isEmpty()) << "a download file stayed";

    if (*c.alert == 0)
    {
        // A loaded image moves the wizard on to step index 3, with the whole served file as the
        // program.
        EXPECT_EQ (w.getCurrentStep(), 3);
        EXPECT_EQ (w.getTransferHandler()->getProgramSize(), image.getSize());
    }
    else
    {
        expectBackAtStep4 (w);
    }
}

// The instance names come from the labels. Only the trickle case, a slow but complete body, is
// expected to load; the stalls, the endless body and the oversized one each end in the same
// download alert.
INSTANTIATE_TEST_SUITE_P (Cases, DownloadWaits, ::testing::Values (
    WaitCase { "stall_before_headers", "stall/",             true,  "Firmware Download|Could not download firmware file" },
    WaitCase { "stall_after_headers",  "hang/0/",            true,  "Firmware Download|Could not download firmware file" },
    WaitCase { "stall_in_the_body",    "hang/700/",          true,  "Firmware Download|Could not download firmware file" },
    WaitCase { "trickle",              "trickle/512/40/",    false, "" },
    WaitCase { "endless_body",         "endless/",           false, "Firmware Download|Could not download firmware file" },
    WaitCase { "oversized_body",       "oversized/3000000/", false, "Firmware Download|Could not download firmware file" }),
    [] (const auto& info) { return std::string (info.param.label); });

// The catalogue request itself hangs here, so step 4 must give up on the server and fall back to
// the file chooser, without any alert.
TEST_F (ServerWaits, ACatalogueThatStallsLeadsToTheFileChooser)
{
    // The content is never read, because the request through the hanging prefix does not complete.
    serve ("firmware.xml", "<firmwares><firmware pid=\"179\" name=\"DorrenZuza\" version=\"1\" fw=\"x.bin\"/></firmwares>");
    pointAtPrefixed ("hang/10/");
    auto& w = wizardAtStep4 (true);

    // std::nullopt cancels the file chooser, so the step ends with no image and returns to where
    // it started.
    dialogs.chooseFile (std::nullopt, "Choose The Firmware File");
    const MessageThreadWatch watch;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    click (w.getStepButton (3));

    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, serverWaitGuardMs) << "hang guard";
    EXPECT_TRUE (watch.answeredDuringTheWait()) << "the message thread was blocked";
    EXPECT_EQ (choosersShown (dialogs), juce::StringArray ("Choose The Firmware File"));
    EXPECT_TRUE (alertsShown (dialogs).isEmpty());
    expectBackAtStep4 (w);
}

//==============================================================================
// Esc cancels a wait for the server and the wizard goes on from the step before; the
// close button ends the wait too, and the wizard with it. With the program's own
// time-outs, nothing else would end these waits for many seconds.
TEST_F (ServerWaits, EscCancelsAWaitAndTheCloseButtonEndsItWithTheWizard)
{
    // duringDownload picks the wait: the firmware download behind "stall/", or the catalogue
    // request behind "hang/10/". closeButton picks between the close button and Esc.
    struct Case { const char* name; bool duringDownload, closeButton; };
    const Case cases[] =
    {
        { "Esc during the download",          true,  false },
        { "close button during the download", true,  true },
        { "Esc during the catalogue",         false, false },
        { "close button during the catalogue", false, true },
    };

    // The program's own time-outs, so only the cancel can end the wait within the guard below.
    const tarvo::ScopedNetworkTiming programTiming { tarvo::NetworkTiming {} };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        serveCatalogueWithFirmwareBehind ("stall/");
        // An empty prefix serves the catalogue plainly, letting the step reach the stalled
        // download.
        pointAtPrefixed (c.duringDownload ? "" : "hang/10/");
        // A fresh script per case, so the checks below see only this case's dialogs.
        ScriptedDialogs script;
        auto& w = wizardAtStep4 (true);

        // Only the download case gets as far as the version chooser; the catalogue case waits
        // before it.
        if (c.duringDownload)
            script.driveModal (confirmVersion(), "Firmware Version");

        double cancelledAt = 0;
        const auto waitingFor = c.duringDownload ? juce::String ("Downloading") : juce::String ("Looking for firmware");
        // Once the heading shows the wait this case targets, the cancel is scheduled 200 ms later
        // so that the wait is well under way.
        WhenTrue cancel ([&] { return w.isWaitingForServer() && w.getHeading().startsWith (waitingFor); },
                         [&]
                         {
                             // The callback runs on the message thread, which the wait must keep
                             // serving. Its reference captures stay valid because the click below
                             // blocks until the step has ended.
                             juce::Timer::callAfterDelay (200, [&]
                             {
                                 cancelledAt = juce::Time::getMillisecondCounterHiRes();
                                 if (c.closeButton)
                                 {
                                     // The path the window's close button takes.
                                     w.userTriedToCloseWindow();
                                 }
                                 else
                                 {
                                     press (w, juce::KeyPress::escapeKey);
                                     // The heading changes at once, before the wait has actually
                                     // wound down.
                                     EXPECT_EQ (w.getHeading(), "Cancelling...");
                                 }
                             });
                         });

        click (w.getStepButton (3));
        // If the cancel never ran, cancelledAt is still 0 and this value means nothing, hence the
        // assertion next.
        const auto cancelToEnd = juce::Time::getMillisecondCounterHiRes() - cancelledAt;

        ASSERT_NE (cancelledAt, 0.0) << "the wait was never seen";
        EXPECT_LT (cancelToEnd, 10000.0) << "hang guard (a cancel ends the wait within a second)";
        EXPECT_TRUE (alertsShown (script).isEmpty()) << alertsShown (script).joinIntoString ("\n");
        // The catalogue case never reaches the version chooser.
        EXPECT_EQ (choosersShown (script), c.duringDownload ? juce::StringArray ("Firmware Version") : juce::StringArray());
        expectBackAtStep4 (w);
        // Only the close button marks the wizard as closing; after Esc it stays usable.
        EXPECT_EQ (w.isClosing(), c.closeButton);
        EXPECT_FALSE (w.isBusy());
        std::cout << "[ figure ] " << c.name << ": cancel to the step's end " << juce::roundToInt (cancelToEnd) << " ms\n";

        // A closing wizard takes no further steps, so only the Esc cases go on.
        if (c.closeButton)
            continue;

        // The step runs again from there.
        serveCatalogueWithFirmwareBehind ("");
        // Both the catalogue and the firmware now answer plainly, so the same window loads the
        // image.
        pointAtPrefixed ("");
        script.driveModal (confirmVersion(), "Firmware Version");
        click (w.getStepButton (3));
        EXPECT_EQ (w.getCurrentStep(), 3);
        EXPECT_EQ (w.getTransferHandler()->getProgramSize(), image.getSize());
    }
}

//==============================================================================
// Step 4 refuses at once an image the transfer could not take, says why, and the same
// window goes on with a suitable one.
TEST_F (ServerWaits, Step4RefusesAnImageOfAWrongSizeAndTakesTheNextOne)
{
    // The accepted range is 512 to 0x1fffff (2097151) bytes, both ends included. 511 is one below
    // it and 0x200000 (2097152) is one above.
    struct Case { const char* name; size_t size; bool taken; };
    const Case cases[] =
    {
        { "tiny",              100,        false },
        { "one byte short",    511,        false },
        { "one block",         512,        true },
        { "largest",           0x1fffff,   true },
        { "2 MiB",             0x200000,   false },
        { "3 MiB",             0x300000,   false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SimulatedDevice::Options options;
        options.startInBootLoader = true;
        // A unit in its boot loader, so step 3 finds an upgrade-mode port to open.
        SimulatedDevice device (midi, options);

        ScriptedDialogs script;
        // Offline, so step 4 goes straight to the file chooser. updateProgress (1) marks steps 1
        // and 2 as done.
        Wizard w (upgrader.flags, 179, false);
        w.updateProgress (1);
        // The name fits the file-name check, so the file's size alone decides. Each case
        // overwrites the file with the case's size.
        const auto wrong = files.file ("dorren_zuza_tiny.bin");
        wrong.replaceWithData (makeImage (c.size, 1).getData(), c.size);

        script.driveModal (deviceChooser ("Tarvo firmware upgrade manager"), "Choose Your Tarvo Device")
              .chooseFile (wrong, "Choose The Firmware File");
        // A refused image raises a "Load File" warning, which must be acknowledged.
        if (! c.taken)
            script.acknowledge ("Load File");
        click (w.getStepButton (2));
        click (w.getStepButton (3));

        if (c.taken)
        {
            EXPECT_EQ (w.getCurrentStep(), 3);
            EXPECT_EQ (w.getTransferHandler()->getProgramSize(), c.size);
            continue;
        }

        // The message gives the file's size as a 64-bit integer, so sizes above int's range would
        // print whole.
        EXPECT_EQ (alertsShown (script), juce::StringArray ("Load File|The file has " + juce::String ((juce::int64) c.size)
                                                            + " bytes; a firmware image has 512 to 2097151 bytes (less than 2 MiB)."));
        EXPECT_EQ (script.shown().back().style, tarvo::AlertStyle::warning);
        EXPECT_EQ (w.getCurrentStep(), 2);
        EXPECT_FALSE (w.getStepButton (4).isEnabled());
        // A program size of 0: the refused bytes were dropped, not left in the transfer handler.
        EXPECT_EQ (w.getTransferHandler()->getProgramSize(), 0u) << "a refused image is not kept";

        // The same window takes the next file through to the end.
        const auto right = files.file ("dorren_zuza_1.2.bin");
        // Replaces the fixture's image, so keptImage compares with the file actually sent.
        image = makeImage (1536, 2);
        right.replaceWithData (image.getData(), image.getSize());
        script.chooseFile (right, "Choose The Firmware File").acknowledge ("Firmware Upgrade Success");
        click (w.getStepButton (3));
        click (w.getStepButton (4));
        EXPECT_TRUE (keptImage (device, image));
        // After the upgrade the unit restarts; the message loop runs until it is back in normal
        // operation.
        EXPECT_TRUE (runMessageLoopUntil ([&] { return device.getMode() == SimulatedDevice::Mode::normal; }));
    }
}
