// The wizard's half of the fault matrix: each case of FaultMatrix.h run from the
// wizard's own buttons, by hand and offline (a firmware file from the disk). For each
// case the wizard shows the transfer's outcome in the usual dialog, returns to "nothing
// done" with its interface free again and every port closed; closing it brings a unit
// left in its boot loader back to normal operation; and a new round of the wizard, with
// the unit plugged in again if it vanished, upgrades it. The same window, too, takes the
// unit through a new round from "Connect", whether it stayed in its boot loader (the
// wizard finds it there) or is back in normal operation.

#include "FaultMatrix.h"

#include "../wizard/WizardFixture.h"

using namespace vexa::test;
using namespace vexa::test::faults;

namespace
{
    class WizardFaults : public ::testing::TestWithParam<Case>
    {
    protected:
        SimulatedDevice& plugIn (bool inBootLoader, BootLoaderBehaviour behaviour = {})
        {
            SimulatedDevice::Options options;
            options.startInBootLoader = inBootLoader;
            options.restartDelayMs = 5.0;
            options.bootLoader = std::move (behaviour);
            device = std::make_unique<SimulatedDevice> (midi, options);
            return *device;
        }

        juce::File firmwareFile (int seed)
        {
            image = makeImage (imageSize, seed);
            const auto file = files.file ("dorren_zuza_2." + juce::String (seed) + ".bin");
            file.replaceWithData (image.getData(), image.getSize());
            return file;
        }

        /** Steps 3, 4 and 5 by hand, for a unit already in its boot loader. */
        void activateLoadAndUpgrade (Wizard& wizard, int seed, const juce::String& expectedAlert)
        {
            dialogs.driveModal (deviceChooser (manager), chooseDevice)
                   .chooseFile (firmwareFile (seed), "Choose The Firmware File")
                   .acknowledge (expectedAlert);

            click (wizard.getStepButton (2));
            ASSERT_EQ (wizard.getCurrentStep(), 2);
            click (wizard.getStepButton (3));
            ASSERT_EQ (wizard.getCurrentStep(), 3);
            click (wizard.getStepButton (4));
        }

        /** The wizard after step 5, whatever its outcome: back at nothing done. */
        void expectWizardAtRest (Wizard& wizard)
        {
            EXPECT_EQ (wizard.getCurrentStep(), -1);
            EXPECT_EQ (enabledStepButtons (wizard), 1);
            EXPECT_EQ (wizard.getHeading(), "Firmware Upgrade");
            EXPECT_EQ (wizard.getWindowTitle(), "Firmware Upgrade");
            EXPECT_FALSE (upgrader.flags.stepButtonsLocked);
            EXPECT_FALSE (upgrader.flags.firmwareStepRunning);
            EXPECT_EQ (midi.getNumOpenInputs() + midi.getNumOpenOutputs(), 0) << "a port stayed open";
        }

        tarvo::FirmwareUpgrader upgrader;
        tarvo::VirtualMidiBackend midi;
        tarvo::ScopedMidiBackend scopedMidi { midi };
        ScriptedDialogs dialogs;
        tarvo::ScopedTransferTiming timing { shortTicks() };
        TemporaryFolder files;
        juce::MemoryBlock image;
        std::unique_ptr<SimulatedDevice> device;
    };


    juce::String alertFor (const Case& c)
    {
        return c.message.isEmpty() ? success : "Firmware Upgrade Error|" + c.message;
    }

    std::string caseName (const ::testing::TestParamInfo<Case>& info)
    {
        auto name = juce::String (info.param.phase) + "_" + kindName (info.param.kind);
        return name.replaceCharacters (" ", "_").toStdString();
    }
}

TEST_P (WizardFaults, ShowsTheOutcomeRecoversAndUpgradesInTheNextRound)
{
    const auto& c = GetParam();
    auto& faulty = plugIn (true, behaviourFor (c));

    {
        Wizard wizard (upgrader.flags, 179, false);
        wizard.updateProgress (1);   // steps 1 and 2 are done: the unit is in its boot loader

        const auto start = juce::Time::getMillisecondCounterHiRes();
        activateLoadAndUpgrade (wizard, 1, alertFor (c).upToFirstOccurrenceOf ("|", false, false));
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

        EXPECT_EQ (alertsShown (dialogs), juce::StringArray (alertFor (c)));
        EXPECT_TRUE (dialogs.allAnswersUsed());
        EXPECT_EQ (commandLetters (faulty.receivedFrames()), c.frames);
        EXPECT_TRUE (faulty.protocolErrors().isEmpty()) << faulty.protocolErrors()[0];
        // The transfer's own waits and the wizard's shortened pauses around it take under
        // two seconds; ten times that is a hang guard (the waits count ticks, not time).
        EXPECT_LT (elapsed, 10 * ((3 + 2 * 3) * waitMs + 300.0)) << "the wizard did not end";
        expectWizardAtRest (wizard);

        if (c.device == Afterwards::inBootLoader)
            EXPECT_EQ (faulty.getMode(), SimulatedDevice::Mode::bootLoader);
    }

    // Closing the wizard sweeps the upgrade-mode ports: a unit left in its boot loader
    // is reset into normal operation; one that went through its reset is left alone.
    switch (c.device)
    {
        case Afterwards::gone:
            EXPECT_EQ (faulty.getMode(), SimulatedDevice::Mode::gone);
            EXPECT_TRUE (midi.getOutputNames().isEmpty());
            plugIn (false);
            break;

        case Afterwards::inBootLoader:
        case Afterwards::normal:
            EXPECT_TRUE (runMessageLoopUntil ([&] { return faulty.getMode() == SimulatedDevice::Mode::normal; }));
            EXPECT_EQ (faulty.getNumResets(), 1);
            EXPECT_EQ (midi.getOutputNames(), juce::StringArray (normalPort));
            faulty.setBootLoaderBehaviour ({});
            break;
    }

    // The next round, from the start.
    Wizard wizard (upgrader.flags, 179, false);
    dialogs.driveModal (deviceChooser ("DorrenZuza"), chooseDevice);
    click (wizard.getStepButton (0));
    click (wizard.getStepButton (1));
    ASSERT_EQ (device->getMode(), SimulatedDevice::Mode::bootLoader);

    activateLoadAndUpgrade (wizard, 2, "Firmware Upgrade Success");
    EXPECT_EQ (alertsShown (dialogs), juce::StringArray (alertFor (c), success));
    EXPECT_TRUE (keptImage (*device, image));
    EXPECT_TRUE (runMessageLoopUntil ([&] { return device->getMode() == SimulatedDevice::Mode::normal; }));
    expectWizardAtRest (wizard);
}

TEST_P (WizardFaults, RetriesInTheSameWindow)
{
    const auto& c = GetParam();
    auto& faulty = plugIn (true, behaviourFor (c));

    Wizard wizard (upgrader.flags, 179, false);
    wizard.updateProgress (1);
    activateLoadAndUpgrade (wizard, 1, alertFor (c).upToFirstOccurrenceOf ("|", false, false));
    expectWizardAtRest (wizard);

    // The unit as the user finds it now: a vanished one is plugged in again; the fault
    // is over.
    if (c.device == Afterwards::gone)
        plugIn (false);
    else
        faulty.setBootLoaderBehaviour ({});

    auto& unit = *device;
    const auto inBootLoader = unit.getMode() == SimulatedDevice::Mode::bootLoader;
    EXPECT_EQ (inBootLoader, c.device == Afterwards::inBootLoader);

    // Connect: a unit in its boot loader is taken at once (there is nothing to wait for
    // and nothing to choose); one in normal operation is chosen as always.
    if (! inBootLoader)
        dialogs.driveModal (deviceChooser ("DorrenZuza"), chooseDevice);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    click (wizard.getStepButton (0));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 10000.0) << "hang guard: Connect waited for a device";
    ASSERT_EQ (wizard.getCurrentStep(), 0) << alertsShown (dialogs).joinIntoString ("\n");
    EXPECT_EQ (wizard.getWindowTitle(), "Firmware Upgrade: DorrenZuza");

    click (wizard.getStepButton (1));
    ASSERT_EQ (wizard.getCurrentStep(), 1);
    ASSERT_EQ (unit.getMode(), SimulatedDevice::Mode::bootLoader);
    EXPECT_EQ (unit.getNumUpgradeRequests(), inBootLoader ? 0 : 1) << "a unit in its boot loader needs no request";

    activateLoadAndUpgrade (wizard, 2, "Firmware Upgrade Success");
    EXPECT_EQ (alertsShown (dialogs), juce::StringArray (alertFor (c), success));
    EXPECT_TRUE (dialogs.allAnswersUsed());
    EXPECT_TRUE (keptImage (unit, image));
    EXPECT_TRUE (unit.protocolErrors().isEmpty()) << unit.protocolErrors()[0];
    EXPECT_TRUE (runMessageLoopUntil ([&] { return unit.getMode() == SimulatedDevice::Mode::normal; }));
    expectWizardAtRest (wizard);
}

INSTANTIATE_TEST_SUITE_P (EveryPhaseAgainstEveryFault, WizardFaults, ::testing::ValuesIn (matrix), caseName);
