// Every phase of a firmware transfer against every way a device can fail in it: no
// answer, a late answer, the fault reply, and the device disappearing. For each case the
// transfer ends with the protocol's message (or succeeds) within the protocol's
// time-outs, sends the frames the protocol says, leaves the device where the protocol
// leaves it (still in its boot loader, back in normal operation, or gone), closes its
// ports, and a new transfer succeeds afterwards.
//
// The waits run with 1 ms ticks instead of 33 ms. Only the tick's length changes: the
// transfer counts the same 150 ticks, gives a write the same two waits and looks at the
// same flags, so every decision is the one it takes at the real timing, where each wait
// lasts 150 x 33 ms. One case runs at the real timing to show that it ends by itself too.

#include <gtest/gtest.h>

#include <tarvo_firmware/tarvo_firmware.h>

#include "SimulatedDevice.h"
#include "TestSupport.h"

using Handler = tarvo::FirmwareUpgradeComponent::MidiInputHandler;
using vexa::test::SimulatedDevice;
using Kind = vexa::test::FrameFault::Kind;
using Bytes = std::vector<juce::uint8>;

namespace
{
    const juce::String upgradePort = "Tarvo firmware upgrade 1.3";
    const juce::String normalPort = "DorrenZuza";
    constexpr size_t imageSize = 3 * 512;    // three write frames: first, middle, last
    constexpr int tickMs = 1, ticks = 150;
    constexpr double waitMs = tickMs * ticks;

    const juce::String notConnected = "Could not connect to hardware";
    const juce::String notWritten = "Could not write new firmware";
    const juce::String powerCycle = "Your firmware has been upgraded! Power off your unit and wait for 5 seconds, "
                                    "then turn back on for changes to take effect";

    enum class Afterwards { inBootLoader, normal, gone };

    struct Case
    {
        const char* phase;
        juce::uint8 command;
        int writeIndex;
        Kind kind;
        juce::String message;      // empty: success
        const char* frames;        // commands the device received: C connect, E erase, W write, R reset
        Afterwards device;
    };

    const char* kindName (Kind kind)
    {
        switch (kind)
        {
            case Kind::noAnswer:   return "no answer";
            case Kind::lateAnswer: return "late answer";
            case Kind::faultReply: return "fault reply";
            case Kind::vanish:     return "device vanishes";
        }
        return "?";
    }

    // Written from the protocol: a connect must be acknowledged; an erase need not be
    // (the flags are cleared and the writes go on); each write must be acknowledged
    // within two waits, else the transfer stops without a reset and the device stays in
    // its boot loader; the reset need not be answered, but a fault reply there means the
    // image is in and the unit wants a power cycle. A fault reply is no acknowledgement.
    // A late answer arrives within the wait (for a write, within the second one).
    const Case matrix[] =
    {
        { "connect", 0x7f, 0, Kind::noAnswer,   notConnected, "C",      Afterwards::inBootLoader },
        { "connect", 0x7f, 0, Kind::lateAnswer, {},           "CEWWWR", Afterwards::normal },
        { "connect", 0x7f, 0, Kind::faultReply, notConnected, "C",      Afterwards::inBootLoader },
        { "connect", 0x7f, 0, Kind::vanish,     notConnected, "C",      Afterwards::gone },

        { "erase",   0x00, 0, Kind::noAnswer,   {},           "CEWWWR", Afterwards::normal },
        { "erase",   0x00, 0, Kind::lateAnswer, {},           "CEWWWR", Afterwards::normal },
        { "erase",   0x00, 0, Kind::faultReply, {},           "CEWWWR", Afterwards::normal },
        { "erase",   0x00, 0, Kind::vanish,     notWritten,   "CE",     Afterwards::gone },

        { "first write",  0x01, 0, Kind::noAnswer,   notWritten, "CEW",    Afterwards::inBootLoader },
        { "first write",  0x01, 0, Kind::lateAnswer, {},         "CEWWWR", Afterwards::normal },
        { "first write",  0x01, 0, Kind::faultReply, notWritten, "CEW",    Afterwards::inBootLoader },
        { "first write",  0x01, 0, Kind::vanish,     notWritten, "CEW",    Afterwards::gone },

        { "middle write", 0x01, 1, Kind::noAnswer,   notWritten, "CEWW",   Afterwards::inBootLoader },
        { "middle write", 0x01, 1, Kind::lateAnswer, {},         "CEWWWR", Afterwards::normal },
        { "middle write", 0x01, 1, Kind::faultReply, notWritten, "CEWW",   Afterwards::inBootLoader },
        { "middle write", 0x01, 1, Kind::vanish,     notWritten, "CEWW",   Afterwards::gone },

        { "last write",   0x01, 2, Kind::noAnswer,   notWritten, "CEWWW",  Afterwards::inBootLoader },
        { "last write",   0x01, 2, Kind::lateAnswer, {},         "CEWWWR", Afterwards::normal },
        { "last write",   0x01, 2, Kind::faultReply, notWritten, "CEWWW",  Afterwards::inBootLoader },
        { "last write",   0x01, 2, Kind::vanish,     notWritten, "CEWWW",  Afterwards::gone },

        { "reset",   0x02, 0, Kind::noAnswer,   {},           "CEWWWR", Afterwards::normal },
        { "reset",   0x02, 0, Kind::lateAnswer, {},           "CEWWWR", Afterwards::normal },
        { "reset",   0x02, 0, Kind::faultReply, powerCycle,   "CEWWWR", Afterwards::normal },
        { "reset",   0x02, 0, Kind::vanish,     {},           "CEWWWR", Afterwards::gone },
    };

    Bytes makeImage (size_t size, int seed)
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
        static tarvo::TransferTiming shortTicks()
        {
            tarvo::TransferTiming timing;
            timing.pacingPauseMs = -1;
            timing.tickMs = tickMs;
            timing.ticksPerWait = ticks;
            return timing;
        }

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

        juce::String framesReceived() const
        {
            juce::String commands;
            for (const auto& frame : device->receivedFrames())
                commands << (frame.command == 0x7f ? "C" : frame.command == 0x00 ? "E" : frame.command == 0x01 ? "W" : frame.command == 0x02 ? "R" : "?");
            return commands;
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

            const auto image = makeImage (imageSize, 2);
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
        tarvo::FirmwareUpgradeComponent owner { 179, false };
        Handler handler { owner };
    };
}

TEST_F (TransferFaults, EveryPhaseAgainstEveryFault)
{
    const tarvo::ScopedTransferTiming timing (shortTicks());

    // A transfer of three frames waits at most once for each command frame and twice
    // for each write; a little more is allowed for sending and scheduling.
    const double longestTransferMs = (3 + 2 * 3) * waitMs;

    for (const auto& c : matrix)
    {
        SCOPED_TRACE (juce::String (c.phase) + ", " + kindName (c.kind));

        vexa::test::BootLoaderBehaviour behaviour;
        behaviour.replyDelayMs = 0.5;
        // Late, but still in time: two thirds into the wait, for a write into its second wait.
        behaviour.frameFault = vexa::test::FrameFault { c.command, c.writeIndex, c.kind,
                                                         c.command == 0x01 ? 1.5 * waitMs : 0.66 * waitMs };
        plugIn (behaviour);

        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto result = transfer (makeImage (imageSize, 1));
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

        EXPECT_EQ (result.getErrorMessage(), c.message);
        EXPECT_EQ (framesReceived(), c.frames);
        EXPECT_TRUE (device->protocolErrors().isEmpty()) << device->protocolErrors()[0];
        EXPECT_LT (elapsed, 2.0 * longestTransferMs + 500.0) << "the transfer did not end within its time-outs";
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
    const auto result = transfer (makeImage (512, 3));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_EQ (result.getErrorMessage(), notConnected);
    EXPECT_GE (elapsed, 150 * 33.0);
    EXPECT_LT (elapsed, 150 * 33.0 + 2000.0);
    expectDevice (Afterwards::inBootLoader);
}
