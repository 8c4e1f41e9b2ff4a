/*
 * Tests the firmware transfer of FirmwareUpgradeComponent::MidiInputHandler against a
 * SimulatedDevice on a virtual MIDI backend. The checks cover the requests that move a unit into
 * its boot loader, the layout of command and write frames, the waits, the decoding of replies into
 * status bits, and whole transfers with their failures. The Transfer fixture installs the backend,
 * creates a simulated unit that starts in its boot loader, opens the handler on the upgrade port,
 * writes an image to a temporary file and sends it. The device records the frames it decoded, so
 * tests compare the command letters and the image it kept. ScopedTransferTiming replaces the
 * pacing and waits for its scope, so time-out tests finish in milliseconds.
 */
#include <gtest/gtest.h>

#include <tarvo_firmware/tarvo_firmware.h>

#include "SimulatedDevice.h"
#include "SimulatedTiming.h"
#include "TestSupport.h"

using Handler = tarvo::FirmwareUpgradeComponent::MidiInputHandler;
using vexa::test::SimulatedDevice;
using Bytes = std::vector<juce::uint8>;

namespace
{
    // The port name under which the simulated unit appears while in its boot loader.
    const juce::String upgradePortName = "Tarvo firmware upgrade 1.3";

    Bytes bytesOf (const juce::MidiMessage& m)
    {
        return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
    }

    /** An image whose bytes are never 0, so that zero filler cannot hide in it. */
    Bytes imageBytes (size_t size)
    {
        // Seeding with the size makes each size's image repeatable. The values range from 1 to
        // 255.
        Bytes image (size);
        juce::Random random (size);
        for (auto& b : image)
            b = (juce::uint8) (1 + random.nextInt (255));
        return image;
    }

    /** Fast waits for the tests of time-outs: 150 ticks of 2 ms, no pacing, each tick
        after the answers that are due. */
    tarvo::TransferTiming fastTimeOutTicks()
    {
        tarvo::TransferTiming timing;
        timing.pacingPauseMs = -1;
        timing.tickMs = 2;
        // ticksPerWait keeps its default, and the write time-out test relies on 150 such ticks,
        // which makes 300 ms per wait.
        timing.wait = vexa::test::waitSeeingDueAnswers;
        return timing;
    }

    class Transfer : public ::testing::Test
    {
    protected:
        SimulatedDevice::Options deviceOptions()
        {
            SimulatedDevice::Options options;
            // Starting in the boot loader skips the upgrade request, so the upgrade port exists at
            // once.
            options.startInBootLoader = true;
            return options;
        }

        void connect (SimulatedDevice::Options options)
        {
            // The device is created before start() so that its upgrade port is there to open. An
            // ASSERT failure inside this helper returns only from the helper, not from the test.
            device = std::make_unique<SimulatedDevice> (midi, std::move (options));
            handler.start (upgradePortName);
            ASSERT_TRUE (handler.isOpen());
        }

        void connect (const vexa::test::BootLoaderBehaviour& behaviour)
        {
            auto options = deviceOptions();
            options.bootLoader = behaviour;
            connect (options);
        }

        void load (const Bytes& image)
        {
            // A name that fits product 179, so the file is accepted for the fixture's owner.
            const auto file = folder.file ("dorren_zuza_1.2.bin");
            ASSERT_TRUE (file.replaceWithData (image.data(), image.size()));
            // A missing or unreadable file leaves the program size at 0, as the refusal test
            // shows.
            handler.openProgram (file);
        }

        juce::Result send (const Bytes& image)
        {
            load (image);
            return handler.sendProgram();
        }

        /** Commands as the device decoded them: C connect, E erase, W write, R reset. */
        juce::String commandsReceived() const
        {
            return vexa::test::commandLetters (device->receivedFrames());
        }

        /** The device kept the image, and every byte of the last block after it is 0. */
        void expectImageKept (const Bytes& image)
        {
            const auto kept = device->receivedImage();
            // Rounds up to whole 512-byte blocks, so 513 bytes are expected to be kept as 1024.
            const auto blocks = (image.size() + 511) / 512;
            ASSERT_EQ (kept.size(), blocks * 512);
            EXPECT_TRUE (std::equal (image.begin(), image.end(), kept.begin())) << "the image differs";
            // The bytes after the image, up to the block's end, must be 0.
            EXPECT_TRUE (std::all_of (kept.begin() + (long) image.size(), kept.end(), [] (auto b) { return b == 0; }))
                << "the filler after the image is not zero";
        }

        tarvo::VirtualMidiBackend midi;
        tarvo::ScopedMidiBackend scopedMidi { midi };
        vexa::test::TemporaryFolder folder;
        std::unique_ptr<SimulatedDevice> device;
        tarvo::UpgraderFlags upgraderFlags;
        // The owner receives the handler's heading and progress, and product 179 selects that
        // product's erase code.
        tarvo::FirmwareUpgradeComponent owner { upgraderFlags, 179, false };
        // Declared last, so it is destroyed first and closes its ports while the device and
        // backend still exist.
        Handler handler { owner };
    };
}

//==============================================================================
TEST (FirmwareRequest, BytesOfTheRequestAndItsBurst)
{
    // The message that comes before each request in a burst.
    const Bytes wake { 0xef, 0x7f, 0x7f };

    EXPECT_EQ (bytesOf (tarvo::makeFirmwareUpgradeRequest (179)), (Bytes { 0xf0, 0x1d, 0x03, 0x01, 0x33, 0x00, 0x7f, 0x7f, 0xf7 }));
    EXPECT_EQ (bytesOf (tarvo::makeFirmwareUpgradeRequestOfLength (179, 8)), (Bytes { 0xf0, 0x1d, 0x03, 0x01, 0x33, 0x55, 0x7f, 0xf7 }));
    // Byte 7 follows the product id, bytes 3 and 4 the upgrade id.
    EXPECT_EQ (bytesOf (tarvo::makeFirmwareUpgradeRequest (157)), (Bytes { 0xf0, 0x1d, 0x03, 0x01, 0x1d, 0x00, 0x7f, 0x7e, 0xf7 }));
    EXPECT_EQ (bytesOf (tarvo::makeFirmwareUpgradeRequest (112)), (Bytes { 0xf0, 0x1d, 0x03, 0x00, 0x6e, 0x00, 0x7f, 0x7f, 0xf7 }));

    // Products 26 and 81 get only the eight-byte request. Products 101 and 104 get both forms,
    // each after its own wake message. The others get only the nine-byte form.
    const std::pair<int, std::vector<Bytes>> bursts[] =
    {
        { 179, { wake, { 0xf0, 0x1d, 0x03, 0x01, 0x33, 0x00, 0x7f, 0x7f, 0xf7 } } },
        { 26,  { wake, { 0xf0, 0x1d, 0x03, 0x00, 0x55, 0x55, 0x7f, 0xf7 } } },
        { 81,  { wake, { 0xf0, 0x1d, 0x03, 0x00, 0x55, 0x55, 0x7f, 0xf7 } } },
        { 101, { wake, { 0xf0, 0x1d, 0x03, 0x00, 0x65, 0x00, 0x7f, 0x7f, 0xf7 }, wake, { 0xf0, 0x1d, 0x03, 0x00, 0x65, 0x55, 0x7f, 0xf7 } } },
        { 104, { wake, { 0xf0, 0x1d, 0x03, 0x00, 0x68, 0x00, 0x7f, 0x7f, 0xf7 }, wake, { 0xf0, 0x1d, 0x03, 0x00, 0x68, 0x55, 0x7f, 0xf7 } } },
    };

    for (const auto& [productId, expected] : bursts)
    {
        tarvo::VirtualMidiBackend midi;
        std::vector<Bytes> sent;
        // Records every message sent on this output, in order.
        midi.addOutput ("Device", [&] (const juce::MidiMessage& m) { sent.push_back (bytesOf (m)); });
        auto output = midi.openOutput (juce::String ("Device"));

        tarvo::sendFirmwareUpgradeRequest (*output, productId);
        EXPECT_EQ (sent, expected) << "product " << productId;
    }
}

TEST (FirmwareRequest, SendsTheSimulatedDeviceIntoItsBootLoaderAndOnlyForItsOwnId)
{
    tarvo::VirtualMidiBackend midi;
    tarvo::ScopedMidiBackend scoped (midi);
    SimulatedDevice device (midi);
    std::vector<Bytes> normalTraffic;
    device.setNormalModeReceiver ([&] (const juce::MidiMessage& m) { normalTraffic.push_back (bytesOf (m)); });

    auto output = midi.openOutput (juce::String ("DorrenZuza"));
    ASSERT_NE (output, nullptr);

    // The device does not count a request for another product, but both messages of that burst
    // still reach its normal-mode receiver.
    tarvo::sendFirmwareUpgradeRequest (*output, 26);   // another model's request
    EXPECT_EQ (device.getNumUpgradeRequests(), 0);
    EXPECT_EQ (normalTraffic.size(), 2u);

    tarvo::sendFirmwareUpgradeRequest (*output, 179);
    EXPECT_EQ (device.getNumUpgradeRequests(), 1);

    // The normal port is replaced by the upgrade port asynchronously, so the message loop runs
    // until that change is seen.
    ASSERT_TRUE (vexa::test::runMessageLoopUntil ([&] { return midi.getOutputNames() == juce::StringArray (upgradePortName); }));
    EXPECT_EQ (midi.getInputNames(), juce::StringArray (upgradePortName));
}

TEST (FirmwareFrames, CommandAndWriteFramesCarryTheProtocolsChecksums)
{
    // Each row gives the frame's name, the frame itself, and the expected command, parameter and
    // checksum. Erase frames for 179, -5 and 2052 share a parameter, while 94 and 183 share
    // another.
    const std::tuple<const char*, tarvo::CommandFrame, juce::uint8, juce::uint8, juce::uint8> frames[] =
    {
        { "connect",    tarvo::makeConnectFrame(),    0x7f, 0x00, 0x3a },
        { "erase 179",  tarvo::makeEraseFrame (179),  0x00, 0x70, 0x2b },
        { "erase 94",   tarvo::makeEraseFrame (94),   0x00, 0x71, 0x2c },
        { "erase 183",  tarvo::makeEraseFrame (183),  0x00, 0x71, 0x2c },
        { "erase -5",   tarvo::makeEraseFrame (-5),   0x00, 0x70, 0x2b },
        { "erase 2052", tarvo::makeEraseFrame (2052), 0x00, 0x70, 0x2b },
        { "reset",      tarvo::makeResetFrame(),      0x02, 0x00, 0xbd },
    };

    // The 14 bytes at the start of every command frame. The command, parameter and checksum follow
    // at bytes 14, 15 and 16.
    const Bytes head { 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x1d, 0x03, 0x00, 0x49 };

    for (const auto& [name, frame, command, parameter, checksum] : frames)
    {
        EXPECT_TRUE (std::equal (head.begin(), head.end(), frame.begin())) << name;
        EXPECT_EQ (frame[14], command) << name;
        EXPECT_EQ (frame[15], parameter) << name;
        EXPECT_EQ (frame[16], checksum) << name;
    }

    const Bytes zeros (512, 0);
    // A write frame has its block data at bytes 17 to 528 and the checksum at byte 529, which
    // makes 530 bytes in all.
    const auto write = tarvo::makeWriteFrame (0, zeros.data(), zeros.size());
    EXPECT_EQ (write[14], 0x01);
    EXPECT_EQ (write[529], 0xbc);
}

TEST (FirmwareFrames, ALastPartialBlockIsFilledWithZerosNotWithWhatFollowsTheImage)
{
    // The image's bytes are followed in memory by bytes that must not be sent.
    Bytes memory (600, 0xaa);
    // Block 3 with only 100 image bytes: bytes 17 to 116 hold the data and the rest of the block
    // must be zero.
    const auto frame = tarvo::makeWriteFrame (3, memory.data(), 100);

    EXPECT_EQ (frame[15], 3);
    EXPECT_TRUE (std::all_of (frame.begin() + 17, frame.begin() + 117, [] (auto b) { return b == 0xaa; }));
    EXPECT_TRUE (std::all_of (frame.begin() + 117, frame.begin() + 529, [] (auto b) { return b == 0; }));
}

TEST (FirmwareWaits, SleepRunsTheMessageLoopAndNeverHangsOnANegativeTime)
{
    bool handled = false;
    juce::MessageManager::callAsync ([&] { handled = true; });
    // Even a zero-length sleep delivers messages that are already pending.
    tarvo::sleep_ms (0);
    EXPECT_TRUE (handled);

    // A negative time must return at once rather than wait forever.
    tarvo::sleep_ms (-1);   // returns

    int ticks = 0;
    struct Counter final : juce::Timer
    {
        explicit Counter (int& t) : count (t) { startTimer (10); }
        ~Counter() override { stopTimer(); }
        void timerCallback() override { ++count; }
        int& count;
    } counter (ticks);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    tarvo::sleep_ms (250);   // three slices
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    // One millisecond of slack allows for the counter's rounding.
    EXPECT_GE (elapsed, 249.0);
    // At 10 ms per tick, 250 ms should give well over five callbacks if the message loop keeps
    // running.
    EXPECT_GT (ticks, 5) << "timers did not run during the wait";
}

TEST (FirmwareReset, TheResetSequenceBringsADeviceOutOfItsBootLoader)
{
    tarvo::VirtualMidiBackend midi;
    tarvo::ScopedMidiBackend scoped (midi);
    SimulatedDevice::Options options;
    options.startInBootLoader = true;
    SimulatedDevice device (midi, options);

    auto output = midi.openOutput (upgradePortName);
    ASSERT_NE (output, nullptr);
    tarvo::sendResetSequence (*output);
    output.reset();

    const auto frames = device.receivedFrames();
    ASSERT_EQ (frames.size(), 1u);
    // Exactly one frame arrived, carrying the reset command.
    EXPECT_EQ (frames[0].command, 0x02);
    EXPECT_TRUE (device.protocolErrors().isEmpty()) << device.protocolErrors()[0];
    EXPECT_TRUE (vexa::test::runMessageLoopUntil ([&] { return midi.getOutputNames() == juce::StringArray ("DorrenZuza"); }));
    EXPECT_EQ (device.getNumResets(), 1);
}

//==============================================================================
TEST (FirmwareReplies, TheReplyTableSetsOnlyItsFlag)
{
    tarvo::UpgraderFlags upgraderFlags;
    tarvo::FirmwareUpgradeComponent owner (upgraderFlags, 179, false);
    Handler handler (owner);

    using Bits = Handler::StatusBits;
    // The arguments follow the order of the StatusBits fields: reset, write, erase, connect,
    // fault.
    const auto bits = [] (bool reset, bool write, bool erase, bool connect, bool fault) { return Bits { reset, write, erase, connect, fault }; };

    // Only messages with the 0x9f status byte set a flag, and each such row sets at most one. The
    // same first data byte 0x7f means fault or connect depending on the second.
    const std::pair<Bytes, Bits> replies[] =
    {
        { { 0x9f, 0x7f, 0x7f }, bits (false, false, false, false, true) },   // a fault, not a connect
        { { 0x9f, 0x01, 0x7f }, bits (false, false, false, false, true) },
        { { 0x9f, 0x7f, 0x00 }, bits (false, false, false, true,  false) },
        { { 0x9f, 0x00, 0x01 }, bits (false, false, true,  false, false) },
        { { 0x9f, 0x01, 0x00 }, bits (false, true,  false, false, false) },
        { { 0x9f, 0x02, 0x40 }, bits (true,  false, false, false, false) },
        { { 0x9e, 0x7f, 0x00 }, bits (false, false, false, false, false) },  // channel 15
        { { 0x9f, 0x03, 0x00 }, bits (false, false, false, false, false) },  // unknown code
        { { 0x8f, 0x01, 0x00 }, bits (false, false, false, false, false) },  // note off
        { { 0xf0, 0x1d, 0x03, 0x01, 0x00, 0xf7 }, bits (false, false, false, false, false) },
    };

    for (const auto& [reply, expected] : replies)
    {
        // Cleared before each reply, so a flag set by an earlier row cannot carry over.
        handler.resetStatusBits();
        handler.handleIncomingMidiMessage (nullptr, juce::MidiMessage (reply.data(), (int) reply.size()));
        EXPECT_TRUE (handler.getStatusBits() == expected) << juce::String::toHexString (reply.data(), (int) reply.size());
    }

    const juce::uint8 partial[] = { 0xf0, 0x1d, 0x03 };
    handler.resetStatusBits();
    // A partial sysex message sets no flag.
    handler.handlePartialSysexMessage (nullptr, partial, 3, 0.0);
    EXPECT_TRUE (handler.getStatusBits() == Bits());
}

//==============================================================================
TEST_F (Transfer, ImagesOfOneTwoAndEightBlocksAreWrittenAndTheDeviceRestarts)
{
    connect (deviceOptions());

    // These sizes give one, two and eight blocks.
    for (const size_t size : { 512, 513, 4096 })
    {
        SCOPED_TRACE (size);

        // A successful transfer ends with a reset that returns the unit to normal mode. Each later
        // size therefore needs a fresh unit in its boot loader and a restarted handler, because
        // the old upgrade port has gone.
        if (device->getMode() != SimulatedDevice::Mode::bootLoader)
        {
            // The previous transfer's reset brought the device back to normal operation.
            handler.stop();
            device = std::make_unique<SimulatedDevice> (midi, deviceOptions());
            handler.start (upgradePortName);
        }

        const auto image = imageBytes (size);
        const auto result = send (image);

        EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
        EXPECT_TRUE (device->protocolErrors().isEmpty()) << device->protocolErrors().joinIntoString ("\n");
        expectImageKept (image);
        // Connect, erase, one write per block and reset; for 513 bytes that is "CEWWR".
        EXPECT_EQ (commandsReceived(), "CE" + juce::String::repeatedString ("W", (int) (size + 511) / 512) + "R");

        const auto frames = device->receivedFrames();
        EXPECT_EQ (frames[1].parameter, 0x70);   // the Dorren Zave's erase code
        // Frames 0 and 1 are connect and erase and the last is reset. The write frames between
        // them must be numbered from 0.
        for (size_t i = 2; i + 1 < frames.size(); ++i)
            EXPECT_EQ (frames[i].parameter, i - 2) << "block number of write frame " << i - 2;

        // All status flags are clear after a successful transfer.
        EXPECT_TRUE (handler.getStatusBits() == Handler::StatusBits());
        EXPECT_EQ (owner.getHeading(), "Resetting...");
        // Progress must end just below or at 1.
        EXPECT_GT (owner.getProgress(), 0.99);
        EXPECT_LE (owner.getProgress(), 1.0);

        ASSERT_TRUE (vexa::test::runMessageLoopUntil ([&] { return midi.getOutputNames() == juce::StringArray ("DorrenZuza"); }))
            << "the device did not leave its boot loader";
    }
}

TEST_F (Transfer, LargestImageIsWrittenWholeAndBlockNumbersWrapAfter256Frames)
{
    // At the device's pacing, 2 MiB take about twenty minutes; the simulated loader needs
    // none, and answers within 1 ms polls.
    tarvo::TransferTiming fast;
    fast.pacingPauseMs = -1;
    fast.tickMs = 1;
    fast.wait = vexa::test::waitSeeingDueAnswers;
    tarvo::ScopedTransferTiming timing (fast);

    auto behaviour = vexa::test::BootLoaderBehaviour();
    behaviour.replyDelayMs = 0.0;
    connect (behaviour);

    // One byte short of 2 MiB: 4096 blocks, the last of them one byte short.
    const auto image = imageBytes (2097151);
    const auto result = send (image);

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_TRUE (device->protocolErrors().isEmpty()) << device->protocolErrors()[0];
    expectImageKept (image);

    const auto frames = device->receivedFrames();
    // Connect, erase, 4096 writes and reset.
    ASSERT_EQ (frames.size(), 2u + 4096u + 1u);
    // The block number is a single byte, so it wraps. 4095 % 256 gives 255 for the last write.
    EXPECT_EQ (frames[2 + 255].parameter, 255);
    EXPECT_EQ (frames[2 + 256].parameter, 0);   // the 257th write frame
    EXPECT_EQ (frames[2 + 4095].parameter, 255);
}

TEST_F (Transfer, RefusesImagesOutsideTheFlashSizeAndMissingPorts)
{
    connect (deviceOptions());

    // 511, 2097152 and 0 are refused, while the other tests send sizes from 512 up to 2097151.
    const std::pair<size_t, const char*> sizes[] =
    {
        { 511,     "Firmware exception!" },
        { 2097152, "Firmware exception!" },
        { 0,       "Firmware exception!" },
    };

    for (const auto& [size, message] : sizes)
        EXPECT_EQ (send (Bytes (size, 1)).getErrorMessage(), message) << size;

    handler.openProgram (folder.file ("missing.bin"));
    // A missing file loads nothing.
    EXPECT_EQ (handler.getProgramSize(), 0u);
    EXPECT_EQ (handler.sendProgram().getErrorMessage(), "Firmware exception!");

    // No refused image sent a single frame.
    EXPECT_TRUE (device->receivedFrames().empty());

    load (imageBytes (512));
    handler.stop();
    EXPECT_EQ (handler.sendProgram().getErrorMessage(), "No MIDI input device is open");
    // After stop(), sending reports the missing input, and no port of the backend is left open.
    EXPECT_EQ (midi.getNumOpenInputs() + midi.getNumOpenOutputs(), 0);

    // An output without an input of the same name.
    midi.addOutput ("Output only");
    handler.start ("Output only");
    // An output without a matching input leaves the handler not open.
    EXPECT_FALSE (handler.isOpen());
    EXPECT_EQ (handler.sendProgram().getErrorMessage(), "No MIDI input device is open");
    handler.stop();
    // stop() still closes the output that was found.
    EXPECT_EQ (midi.getNumOpenOutputs(), 0) << "stop() left the output open";

    midi.addInput ("input ONLY");
    handler.start ("Input only");   // the input is found ignoring case, the output is not there
    EXPECT_FALSE (handler.isOpen());
    // With the input found but no output, the error names the output instead.
    EXPECT_EQ (handler.sendProgram().getErrorMessage(), "No MIDI output device is open");
    EXPECT_TRUE (device->receivedFrames().empty());
}

TEST_F (Transfer, AnAcknowledgementWithinMicrosecondsIsNotLost)
{
    // The device answers the last byte of a frame while the transfer's last pacing pause
    // of that frame still runs; the answer must count. Real pacing and waits.
    auto behaviour = vexa::test::BootLoaderBehaviour();
    // The unit answers at once, so its reply can arrive during the sender's own pacing.
    behaviour.replyDelayMs = 0.0;
    connect (behaviour);

    // The real waits, counted: a lost answer lets one wait run all its 150 ticks.
    tarvo::TransferTiming counted;
    int ticksWaited = 0;
    // The real tick length is captured. Only calls exactly one tick long are counted, so pauses of
    // other lengths do not add to the tally.
    counted.wait = [&ticksWaited, tick = counted.tickMs] (int milliseconds)
    {
        ticksWaited += milliseconds == tick ? 1 : 0;
        tarvo::sleep_ms (milliseconds);
    };
    const tarvo::ScopedTransferTiming timing (counted);

    const auto image = imageBytes (1024);
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto result = send (image);
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    expectImageKept (image);
    // Fewer ticks than a single full wait means no acknowledgement was missed.
    EXPECT_LT (ticksWaited, counted.ticksPerWait) << "an acknowledgement was only seen in the second wait";
    // 2 x 530 bytes plus three command frames of 18 messages, with 1 ms after every second one.
    EXPECT_GE (elapsed, (2 * 530 + 3 * 18) / 2 * 1.0);
}

TEST_F (Transfer, ConnectNeverAcknowledgedStopsBeforeErasing)
{
    tarvo::ScopedTransferTiming timing (fastTimeOutTicks());
    auto behaviour = vexa::test::BootLoaderBehaviour();
    behaviour.acknowledgeConnect = false;
    connect (behaviour);

    EXPECT_EQ (send (imageBytes (1024)).getErrorMessage(), "Could not connect to hardware");
    // Only the connect frame was sent.
    EXPECT_EQ (commandsReceived(), "C");
    // The failed connect leaves every status flag clear.
    EXPECT_TRUE (handler.getStatusBits() == Handler::StatusBits());
}

TEST_F (Transfer, EraseNeverAcknowledgedStillWrites)
{
    tarvo::ScopedTransferTiming timing (fastTimeOutTicks());
    auto behaviour = vexa::test::BootLoaderBehaviour();
    behaviour.acknowledgeErase = false;
    connect (behaviour);

    const auto image = imageBytes (1500);
    EXPECT_TRUE (send (image).wasOk());
    // 1500 bytes make three blocks, and the transfer continues after the silent erase.
    EXPECT_EQ (commandsReceived(), "CEWWWR");
    expectImageKept (image);
}

TEST_F (Transfer, WriteNeverAcknowledgedFailsAfterTwoWaitsWithoutReset)
{
    tarvo::ScopedTransferTiming timing (fastTimeOutTicks());
    auto behaviour = vexa::test::BootLoaderBehaviour();
    // The second write frame, with index 1, is never acknowledged.
    behaviour.unacknowledgedWrites = { 1 };
    connect (behaviour);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto result = send (imageBytes (2048));
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_EQ (result.getErrorMessage(), "Could not write new firmware");
    EXPECT_EQ (commandsReceived(), "CEWW");   // no reset: the device stays in its boot loader
    EXPECT_EQ (device->getMode(), SimulatedDevice::Mode::bootLoader);
    // Two waits of 150 ticks at 2 ms each come to 600 ms.
    EXPECT_GE (elapsed, 2 * 150 * 2.0) << "gave up before the second wait ended";
    EXPECT_TRUE (handler.getStatusBits() == Handler::StatusBits());
}

TEST_F (Transfer, WriteAcknowledgedDuringTheSecondWaitGoesOn)
{
    tarvo::ScopedTransferTiming timing (fastTimeOutTicks());
    auto behaviour = vexa::test::BootLoaderBehaviour();
    // The first write is acknowledged after 450 ms: after the first 300 ms wait has ended, but
    // before the second ends at 600 ms.
    behaviour.lateWrites = { { 0, 150 * 2.0 * 1.5 } };   // well inside the second wait
    connect (behaviour);

    const auto image = imageBytes (1024);
    const auto result = send (image);
    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    expectImageKept (image);
}

TEST_F (Transfer, ResetAnsweredWithTheFaultFails_ResetNeverAnsweredSucceeds)
{
    tarvo::ScopedTransferTiming timing (fastTimeOutTicks());

    auto faulty = vexa::test::BootLoaderBehaviour();
    faulty.faultOnReset = true;
    connect (faulty);

    // A fault answer to the reset fails the result, with this message as its text.
    EXPECT_EQ (send (imageBytes (512)).getErrorMessage(),
               "Your firmware has been upgraded! Power off your unit and wait for 5 seconds, then turn back on for changes to take effect");
    EXPECT_TRUE (handler.getStatusBits() == Handler::StatusBits());

    // The handler is stopped before the unit is removed, so it does not hold the unit's ports
    // open.
    handler.stop();
    device.reset();

    auto silent = vexa::test::BootLoaderBehaviour();
    silent.acknowledgeReset = false;
    connect (silent);

    const auto result = send (imageBytes (512));
    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    // A reset that gets no answer still counts as a completed transfer.
    EXPECT_EQ (commandsReceived(), "CEWR");
}

TEST_F (Transfer, ADeviceThatVanishesMidTransferEndsInAFailure)
{
    tarvo::ScopedTransferTiming timing (fastTimeOutTicks());
    auto behaviour = vexa::test::BootLoaderBehaviour();
    // The unit disappears after its second write, so only two of the 16 blocks of 8192 bytes
    // arrive.
    behaviour.vanishAfterWrites = 2;
    connect (behaviour);

    const auto result = send (imageBytes (8192));

    EXPECT_EQ (result.getErrorMessage(), "Could not write new firmware");
    EXPECT_EQ (device->getMode(), SimulatedDevice::Mode::gone);
    EXPECT_EQ (commandsReceived(), "CEWW");
    // The vanished unit leaves no output behind.
    EXPECT_TRUE (midi.getOutputNames().isEmpty());

    handler.stop();
    // stop() closes everything, even after the ports have vanished during the transfer.
    EXPECT_EQ (midi.getNumOpenInputs() + midi.getNumOpenOutputs(), 0);
}
