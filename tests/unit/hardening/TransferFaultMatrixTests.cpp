// Every phase of a firmware transfer against every way a device can fail in it: no
// answer, a late answer, the fault reply, and the device disappearing. For each case the
// transfer ends with the protocol's message (or succeeds) within the protocol's
// time-outs, sends the frames the protocol says, leaves the device where the protocol
// leaves it (still in its boot loader, back in normal operation, or gone), closes its
// ports, and a new transfer succeeds afterwards.
//
// The waits run with short ticks (see FaultMatrix.h), where each real wait lasts
// 150 x 33 ms. One case runs at the real timing to show that it ends by itself too.

#include <gtest/gtest.h>

#include <tarvo_firmware/tarvo_firmware.h>

#include "FaultMatrix.h"
#include "SimulatedDevice.h"
#include "TestSupport.h"

using Handler = tarvo::FirmwareUpgradeComponent::MidiInputHandler;
using vexa::test::SimulatedDevice;
using Bytes = std::vector<juce::uint8>;

namespace
{
    using namespace vexa::test::faults;

    Bytes imageBytes (size_t size, int seed)
    {
        Bytes image (size);
        juce::Random random (seed);
        for (auto& b : image)
            b = (juce::uint8) (1 + random.nextInt (255));
        return image;
    }

    class TransferFaults : public ::testing::Test
    {
    protected:
        void plugIn (vexa::test::BootLoaderBehaviour behaviour)
        {
            SimulatedDevice::Options options;
            options.startInBootLoader = true;
            options.restartDelayMs = 5.0;
            options.bootLoader = std::move (behaviour);
            device = std::make_unique<SimulatedDevice> (midi, options);
        }

        juce::Result transfer (const Bytes& image)
        {
            const auto file = folder.file ("dorren_zuza_2.0.bin");
            if (! file.replaceWithData (image.data(), image.size()))
                return juce::Result::fail ("cannot write the image");

            handler.start (upgradePort);
            if (! handler.isOpen())
                return juce::Result::fail ("the upgrade-mode port did not open");

            handler.openProgram (file);
            const auto result = handler.sendProgram();
            handler.stop();   // as the wizard does after every transfer
            return result;
        }

        /** The device as the protocol leaves it, once its restart (if any) is over. */
        void expectDevice (Afterwards expected)
        {
            switch (expected)
            {
                case Afterwards::inBootLoader:
                    EXPECT_EQ (device->getMode(), SimulatedDevice::Mode::bootLoader);
                    EXPECT_EQ (midi.getOutputNames(), juce::StringArray (upgradePort));
                    break;

                case Afterwards::normal:
                    EXPECT_TRUE (vexa::test::runMessageLoopUntil ([&] { return device->getMode() == SimulatedDevice::Mode::normal; }));
                    EXPECT_EQ (midi.getOutputNames(), juce::StringArray (normalPort));
                    EXPECT_EQ (device->getNumResets(), 1);
                    break;

                case Afterwards::gone:
                    EXPECT_EQ (device->getMode(), SimulatedDevice::Mode::gone);
                    EXPECT_TRUE (midi.getOutputNames().isEmpty() && midi.getInputNames().isEmpty());
                    break;
            }
        }

        /** What the user does next: get the device into its boot loader again (send it
            the upgrade request, or plug it in again) and repeat the transfer. */
        void expectANewTransferSucceeds()
        {
            if (device->getMode() == SimulatedDevice::Mode::normal)
            {
                device->setBootLoaderBehaviour ({});
                auto output = midi.openOutput (normalPort);
                ASSERT_NE (output, nullptr);
                tarvo::sendFirmwareUpgradeRequest (*output, 179);
                output.reset();
                ASSERT_TRUE (vexa::test::runMessageLoopUntil ([&] { return midi.getOutputNames() == juce::StringArray (upgradePort); }));
            }
            else if (device->getMode() == SimulatedDevice::Mode::gone)
            {
                device.reset();
                plugIn ({});
            }
            else
            {
                device->setBootLoaderBehaviour ({});
            }

            const auto image = imageBytes (imageSize, 2);
            const auto result = transfer (image);
            ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

            const auto kept = device->receivedImage();
            ASSERT_GE (kept.size(), image.size());
            EXPECT_TRUE (std::equal (image.begin(), image.end(), kept.begin())) << "the device did not get the new image";
            EXPECT_TRUE (device->protocolErrors().isEmpty()) << device->protocolErrors()[0];
        }

        tarvo::VirtualMidiBackend midi;
        tarvo::ScopedMidiBackend scopedMidi { midi };
        vexa::test::TemporaryFolder folder;
        std::unique_ptr<SimulatedDevice> device;
        tarvo::UpgraderFlags upgraderFlags;
        tarvo::FirmwareUpgradeComponent owner { upgraderFlags, 179, false };
        Handler handler { owner };
    };
}

TEST_F (TransferFaults, EveryPhaseAgainstEveryFault)
{
    const tarvo::ScopedTransferTiming timing (shortTicks());

    // A transfer of three frames waits at most once for each command frame and twice
    // for each write. The waits count ticks, so on a busy machine they last longer: the
    // limit is a hang guard, ten times the longest transfer.
    const double longestTransferMs = (3 + 2 * 3) * waitMs;

    for (const auto& c : matrix)
    {
        SCOPED_TRACE (juce::String (c.phase) + ", " + kindName (c.kind));

        plugIn (behaviourFor (c));

        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto result = transfer (imageBytes (imageSize, 1));
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

        EXPECT_EQ (result.getErrorMessage(), c.message);
        EXPECT_EQ (commandLetters (device->receivedFrames()), c.frames);
        EXPECT_TRUE (device->protocolErrors().isEmpty()) << device->protocolErrors()[0];
        EXPECT_LT (elapsed, 10 * longestTransferMs) << "the transfer did not end";
        EXPECT_TRUE (handler.getStatusBits() == Handler::StatusBits()) << "a flag outlived the transfer";
        EXPECT_EQ (midi.getNumOpenInputs() + midi.getNumOpenOutputs(), 0) << "a port stayed open";

        expectDevice (c.device);
        expectANewTransferSucceeds();

        device.reset();
    }
}

TEST_F (TransferFaults, AtTheRealTimingAConnectThatIsNeverAnsweredEndsAfterItsFiveSeconds)
{
    vexa::test::BootLoaderBehaviour behaviour;
    behaviour.frameFault = vexa::test::FrameFault { 0x7f, 0, Kind::noAnswer, 0.0 };
    plugIn (behaviour);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto result = transfer (imageBytes (512, 3));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_EQ (result.getErrorMessage(), notConnected);
    EXPECT_GE (elapsed, 150 * 33.0) << "the wait for the answer is at least its 150 ticks";
    EXPECT_LT (elapsed, 10 * 150 * 33.0) << "the wait did not end";
    expectDevice (Afterwards::inBootLoader);
}
