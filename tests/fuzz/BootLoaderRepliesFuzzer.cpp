// What a device in its boot loader sends back is not under the program's control. Two
// parts, both fed from the same input:
//
// 1. Arbitrary MIDI messages go straight into the transfer handler's reply callback
//    (handleIncomingMidiMessage); after each one the five flags must be what the boot
//    loader's reply table says.
// 2. A whole transfer runs against a device whose answers to each frame (connect, erase,
//    every write, reset) are taken from the input: none, one or several arbitrary
//    messages, arriving the moment the frame's last byte went out. The result, and how
//    far the transfer went, must be what the protocol decides from those flags. The
//    frames themselves are read back by the simulated boot loader, which must find no
//    protocol error in them.

#include "FuzzSupport.h"

#include <tarvo_firmware/tarvo_firmware.h>

#include "SimulatedBootLoader.h"
#include "TestSupport.h"

namespace
{
    using Handler = tarvo::FirmwareUpgradeComponent::MidiInputHandler;
    using Message = juce::MidiMessage;
    using Replies = std::vector<Message>;

    const juce::String upgradePort = "Tarvo firmware upgrade 1.3";

    /** The flags as the boot loader's reply table sets them. */
    struct Flags
    {
        bool reset = false, write = false, erase = false, connect = false, fault = false;

        void take (const Message& m)
        {
            const auto* b = m.getRawData();

            if (m.getRawDataSize() != 3 || b[0] != 0x9f)
                return;

            if (b[2] == 0x7f)      fault = true;
            else if (b[1] == 0x7f) connect = true;
            else if (b[1] == 0x00) erase = true;
            else if (b[1] == 0x01) write = true;
            else if (b[1] == 0x02) reset = true;
        }

        void take (const Replies& replies)
        {
            for (const auto& m : replies)
                take (m);
        }

        bool operator== (const Handler::StatusBits& bits) const noexcept
        {
            return reset == bits.reset && write == bits.write && erase == bits.erase
                && connect == bits.connect && fault == bits.fault;
        }
    };

    /** One arbitrary message of 1 to 6 raw bytes, most of them on the reply's status byte. */
    Message arbitraryMessage (vexa::fuzz::Input& input)
    {
        std::uint8_t bytes[6];
        const int length = 1 + input.byte() % 6;

        for (int i = 0; i < length; ++i)
            bytes[i] = input.byte();

        // Bias towards 9F so that the table's codes come up often.
        if ((bytes[0] & 0x80) == 0)
            bytes[0] = 0x9f;

        return Message (bytes, length);
    }

    /** The device: one upgrade-mode port; the simulated boot loader reads the frames and
        the input decides the answers. Answers are delivered at once on the sending thread. */
    class ScriptedBootLoader final : public tarvo::MidiBackend
    {
    public:
        juce::StringArray getOutputNames() override   { return juce::StringArray (upgradePort); }
        juce::StringArray getInputNames() override    { return juce::StringArray (upgradePort); }

        std::unique_ptr<tarvo::MidiOutputPort> openOutput (int index) override
        {
            if (index != 0)
                return {};

            struct Output final : tarvo::MidiOutputPort
            {
                explicit Output (ScriptedBootLoader& d) : device (d) {}
                juce::String getName() const override { return upgradePort; }
                void sendMessageNow (const Message& m) override { device.receive (m); }
                void sendBlockNow (const juce::MidiBuffer& buffer) override
                {
                    for (const auto metadata : buffer)
                        device.receive (metadata.getMessage());
                }
                ScriptedBootLoader& device;
            };

            return std::make_unique<Output> (*this);
        }

        std::unique_ptr<tarvo::MidiInputPort> openInput (int index, juce::MidiInputCallback* callbackToUse) override
        {
            if (index != 0)
                return {};

            callback = callbackToUse;

            struct Input final : tarvo::MidiInputPort
            {
                explicit Input (ScriptedBootLoader& d) : device (d) {}
                ~Input() override { device.callback = nullptr; }
                juce::String getName() const override { return upgradePort; }
                void start() override {}
                void stop() override { device.callback = nullptr; }
                ScriptedBootLoader& device;
            };

            return std::make_unique<Input> (*this);
        }

        void begin (std::vector<Replies> script)
        {
            loader = vexa::test::SimulatedBootLoader();
            answers = std::move (script);
        }

        const vexa::test::SimulatedBootLoader& bootLoader() const noexcept { return loader; }

    private:
        void receive (const Message& m)
        {
            const auto framesBefore = loader.frames().size();
            (void) loader.receive (m);

            if (loader.frames().size() == framesBefore || callback == nullptr)
                return;

            const auto frame = framesBefore;

            if (frame < answers.size())
                for (const auto& reply : answers[frame])
                    callback->handleIncomingMidiMessage (nullptr, reply);
        }

        vexa::test::SimulatedBootLoader loader;
        std::vector<Replies> answers;
        juce::MidiInputCallback* callback = nullptr;
    };

    struct Bench
    {
        ScriptedBootLoader device;
        tarvo::ScopedMidiBackend scopedMidi { device };
        vexa::test::TemporaryFolder folder;
        juce::File image { folder.file ("dorren_zuza_1.0.bin") };
        tarvo::UpgraderFlags upgraderFlags;
        tarvo::FirmwareUpgradeComponent owner { upgraderFlags, 179, false };
        Handler handler { owner };
        tarvo::ScopedTransferTiming timing { fastTiming() };

        static tarvo::TransferTiming fastTiming()
        {
            // No pacing, and a wait that looks at its flag once and returns: the answers
            // are all in by then, delivered while the frame's last byte went out.
            tarvo::TransferTiming timing;
            timing.pacingPauseMs = -1;
            timing.tickMs = 0;
            timing.ticksPerWait = 1;
            timing.wait = [] (int) {};
            return timing;
        }
    };

    Bench* bench = nullptr;

    void repliesGoStraightToTheCallback (vexa::fuzz::Input& input)
    {
        auto& handler = bench->handler;
        handler.resetStatusBits();
        Flags expected;

        for (int count = input.byte() % 16; count > 0 && input.bytesLeft() > 0; --count)
        {
            const auto message = arbitraryMessage (input);
            handler.handleIncomingMidiMessage (nullptr, message);
            expected.take (message);

            if (! (expected == handler.getStatusBits()))
                vexa::fuzz::fail ("the flags after " + juce::String::toHexString (message.getRawData(), message.getRawDataSize())
                                  + " are not the reply table's");
        }

        const juce::uint8 partial[] = { 0xf0, 0x1d, 0x03, 0x9f, 0x7f, 0x00 };
        handler.handlePartialSysexMessage (nullptr, partial, (int) std::size (partial), 0.0);
        vexa::fuzz::expect (expected == handler.getStatusBits(), "partial SysEx data changed a flag");
    }

    void transferDecidesFromTheFlags (vexa::fuzz::Input& input)
    {
        const auto size = (size_t) input.intInRange (512, 3 * 512);
        const auto blocks = (size + 511) / 512;

        // Answers for connect, erase, each write and the reset.
        std::vector<Replies> script (2 + blocks + 1);
        for (auto& replies : script)
            for (int count = input.byte() % 4; count > 0; --count)
                replies.push_back (arbitraryMessage (input));

        std::vector<std::uint8_t> image (size);
        for (size_t i = 0; i < size; ++i)
            image[i] = (std::uint8_t) (i * 7 + 1);

        vexa::fuzz::expect (bench->image.replaceWithData (image.data(), image.size()), "could not write the image");

        auto& handler = bench->handler;
        handler.openProgram (bench->image);
        handler.start (upgradePort);
        vexa::fuzz::expect (handler.isOpen(), "the upgrade-mode port did not open");

        bench->device.begin (script);
        const auto result = handler.sendProgram();
        handler.stop();

        // What the protocol decides, phase by phase, from the same answers.
        juce::String expectedMessage, expectedFrames = "C";
        Flags flags;
        flags.take (script[0]);

        if (! flags.connect)
        {
            expectedMessage = "Could not connect to hardware";
        }
        else
        {
            expectedFrames << "E";
            flags.take (script[1]);

            if (! flags.erase)
                flags = {};

            for (size_t block = 0; block < blocks && expectedMessage.isEmpty(); ++block)
            {
                expectedFrames << "W";
                flags.write = false;   // cleared before the frame goes out
                flags.take (script[2 + block]);

                if (! flags.write)
                    expectedMessage = "Could not write new firmware";
            }

            if (expectedMessage.isEmpty())
            {
                expectedFrames << "R";
                flags.reset = false;
                flags.take (script.back());

                if (! flags.reset && flags.fault)
                    expectedMessage = "Your firmware has been upgraded! Power off your unit and wait for 5 seconds, "
                                      "then turn back on for changes to take effect";
            }
        }

        juce::String frames;
        for (const auto& frame : bench->device.bootLoader().frames())
            frames << (frame.command == 0x7f ? "C" : frame.command == 0x00 ? "E" : frame.command == 0x01 ? "W" : frame.command == 0x02 ? "R" : "?");

        const auto& errors = bench->device.bootLoader().protocolErrors();
        if (! errors.isEmpty())
            vexa::fuzz::fail ("the boot loader could not read a frame: " + errors[0]);

        if (frames != expectedFrames)
            vexa::fuzz::fail ("frames sent: " + frames + ", expected " + expectedFrames);

        if (result.getErrorMessage() != expectedMessage)
            vexa::fuzz::fail ("result \"" + result.getErrorMessage() + "\", expected \"" + expectedMessage + "\"");

        vexa::fuzz::expect (handler.getStatusBits() == Handler::StatusBits(), "a transfer left a flag set");
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    vexa::fuzz::initialiseFramework();
    bench = new Bench();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    vexa::fuzz::Input input (data, size);
    repliesGoStraightToTheCallback (input);
    transferDecidesFromTheFlags (input);
    return 0;
}
