// vexa-cli ports, stream and send: the editor's MIDI output list, its mapping upload as
// a byte stream, and the upload itself, to a real output or to a simulated device.
//
// A mapping file is loaded exactly as the editor's "Load File" does it: the model opens
// the file (which also fills the user-defined working tables), and then the current map
// is regenerated from the working tables, as the editor's resynchronisation does.

#include "CliCommands.h"

#include "mapping/Arrays.h"
#include "upload/DeviceHelpers.h"
#include "SimulatedDevice.h"
#include "SimulatedMappingDecoder.h"
#include "model/StavikImpl.h"
#include "upload/UploadMessages.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    // Usage texts are written out by hand and printed by usage, either on --help or after a parse
    // error.
    const char* const portsUsage =
        "Usage: vexa-cli ports [--simulate]\n"
        "\n"
        "Lists every MIDI output and input of the system. Outputs marked with * are the\n"
        "ones the editor's Connect dialog offers.\n"
        "  --simulate    list the ports with a simulated Dorren Zave connected\n";

    const char* const streamUsage =
        "Usage: vexa-cli stream FILE.vexa [--toggle] [-o OUT]\n"
        "\n"
        "Loads the mapping file as the editor does and writes the bytes of every MIDI\n"
        "message its upload sends, in order and without timing.\n"
        "  --toggle      trigger mode \"Toggle\" (the default is \"Trigger\")\n"
        "  -o OUT        write to the file OUT instead of standard output\n";

    const char* const sendUsage =
        "Usage: vexa-cli send FILE.vexa (--port NAME | --simulate) [--toggle]\n"
        "\n"
        "Loads the mapping file as the editor does and uploads it with the editor's code.\n"
        "  --port NAME   the MIDI output to send to (the name must match exactly)\n"
        "  --simulate    send to a simulated Dorren Zave and show what it decoded\n"
        "                (its output is \"DorrenZuza\" unless --port names another)\n"
        "  --toggle      trigger mode \"Toggle\" (the default is \"Trigger\")\n";

    // Filled by parse; haveFile and havePort record that the argument was given at all, apart from
    // its value.
    struct Options
    {
        juce::File mappingFile;
        bool haveFile = false;
        juce::String port;
        bool havePort = false;
        juce::File outputFile;
        bool toggle = false, simulate = false, help = false;
    };

    /** Reads the arguments a command allows; prints the problem and returns nothing on a bad one. */
    std::optional<Options> parse (const char* command, const juce::StringArray& args,
                                  bool takesFile, const juce::StringArray& allowed)
    {
        Options options;

        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];

            // --help returns at once, so any arguments after it are not checked.
            if (arg == "--help" || arg == "-h")
            {
                options.help = true;
                return options;
            }

            // Only the options listed for the command are accepted; e.g. "-o" given to send is
            // reported as unknown.
            if (arg.startsWith ("-") && ! allowed.contains (arg))
            {
                std::cerr << "vexa-cli " << command << ": unknown option '" << arg << "'\n";
                return std::nullopt;
            }

            const auto needsValue = arg == "--port" || arg == "-o";

            // A value option as the last argument has nothing to take.
            if (needsValue && i + 1 >= args.size())
            {
                std::cerr << "vexa-cli " << command << ": " << arg << " needs a value\n";
                return std::nullopt;
            }

            // ++i consumes the value, so a value that begins with "-" is taken as the value rather
            // than as an option.
            if (arg == "--port")           { options.port = args[++i]; options.havePort = true; }
            else if (arg == "-o")          options.outputFile = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            else if (arg == "--toggle")    options.toggle = true;
            else if (arg == "--simulate")  options.simulate = true;
            else if (takesFile && ! options.haveFile)
            {
                options.mappingFile = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
                options.haveFile = true;
            }
            else
            {
                std::cerr << "vexa-cli " << command << ": unexpected argument '" << arg << "'\n";
                return std::nullopt;
            }
        }

        if (takesFile && ! options.haveFile)
        {
            std::cerr << "vexa-cli " << command << ": no mapping file given\n";
            return std::nullopt;
        }

        return options;
    }

    /** --help prints the command's usage; a bad command line prints it as an error. */
    int usage (const char* text, bool asked)
    {
        (asked ? std::cout : std::cerr) << text;
        // Exit status 0 when help was asked for, 2 for a bad command line.
        return asked ? 0 : 2;
    }

    /** Ends the application model when the command ends. The tool never writes the
        settings file (see main), so this only frees it. */
    struct ModelLifetime
    {
        // Declared before loadMapping is called, so the model is deleted on every return,
        // including a failed load.
        ~ModelLifetime() { Stavik::deleteInstance(); }
    };

    /** The application model with the file loaded, as after the editor's "Load File";
        null (with the message printed) when the file does not load. */
    Stavik* loadMapping (const Options& options)
    {
        // The model is a single shared instance; openFile also fills the user-defined working
        // tables.
        auto* model = Stavik::getInstance();
        const auto loaded = model->openFile (options.mappingFile);

        if (loaded.failed())
        {
            std::cerr << loaded.getErrorMessage() << "\n";
            return nullptr;
        }

        // The current map is regenerated from the working tables after the load, as the file
        // header describes.
        Defa::regenerateMap (model->getCurrentMap());
        // 1 selects "Toggle" and 0 "Trigger"; set after the load.
        Messages::setTriggerMode (options.toggle ? 1 : 0);
        return model;
    }

    /** An output that keeps the raw bytes of what is sent to it. */
    class ByteRecorder final : public tarvo::MidiOutputPort
    {
    public:
        juce::String getName() const override { return "stream"; }

        void sendMessageNow (const juce::MidiMessage& message) override
        {
            // The bytes are appended in the order they are sent, with no timing kept.
            bytes.append (message.getRawData(), (size_t) message.getRawDataSize());
        }

        void sendBlockNow (const juce::MidiBuffer& buffer) override
        {
            // Each message of the buffer is recorded in buffer order.
            for (const auto metadata : buffer)
                sendMessageNow (metadata.getMessage());
        }

        juce::MemoryBlock bytes;
    };

    juce::String modeByteName (int modeByte)
    {
        // The first control mode whose start byte matches names the byte; with none, "unknown".
        const auto* mode = ControlModes::firstWithStartByte (modeByte);
        return mode != nullptr ? mode->name : "unknown";
    }

    /** Prints what the simulated device took in; true when it saw one faultless upload. */
    bool reportDecoded (const vexa::sim::SimulatedMappingDecoder& decoder, const juce::String& portName)
    {
        const auto upload = decoder.lastUpload();
        const auto errors = decoder.protocolErrors();
        const auto& start = upload.start;

        std::cout << "The simulated " << portName << " received " << decoder.getNumMessagesReceived() << " messages.\n";

        // Each start field is printed with its value and its meaning: protocol 1 reads as HUI and
        // any other value as MCP, trigger 1 as Toggle and any other as Trigger.
        if (upload.startSeen)
            std::cout << "  start:     " << vexa::sim::hexBytes (start.bytes) << "\n"
                      << "  product:   " << start.productId << "\n"
                      << "  mode:      " << start.modeByte << " (" << modeByteName (start.modeByte) << ")\n"
                      << "  protocol:  " << start.protocol << " (" << (start.protocol == 1 ? "HUI" : "MCP") << ")\n"
                      << "  trigger:   " << start.trigger << " (" << (start.trigger == 1 ? "Toggle" : "Trigger") << ")\n";
        else
            std::cout << "  no start message\n";

        std::cout << "  controls:  " << (int) upload.descriptors.size() << " descriptors\n"
                  << "  end:       " << (upload.endSeen ? "seen" : "missing") << "\n";

        if (errors.isEmpty())
            std::cout << "  no protocol errors\n";

        // The summary goes to standard output, each protocol error to standard error.
        for (const auto& error : errors)
            std::cerr << "protocol error: " << error << "\n";

        // True only with no protocol errors and exactly one completed upload.
        return errors.isEmpty() && decoder.getNumCompletedUploads() == 1;
    }
}

//==============================================================================
int runPorts (const juce::StringArray& arguments)
{
    // ports takes no mapping file and only --simulate.
    const auto options = parse ("ports", arguments, false, { "--simulate" });

    if (! options.has_value() || options->help)
        return usage (portsUsage, options.has_value());

    // Declared in this order so that, destroyed in reverse, the device goes first, then the scoped
    // backend switch, then the backend they use.
    tarvo::VirtualMidiBackend simulatedPorts;
    std::optional<tarvo::ScopedMidiBackend> useSimulatedPorts;
    std::unique_ptr<vexa::sim::SimulatedDevice> device;

    // Without --simulate nothing is emplaced, so the system's own ports are listed.
    if (options->simulate)
    {
        useSimulatedPorts.emplace (simulatedPorts);
        device = std::make_unique<vexa::sim::SimulatedDevice> (simulatedPorts);
    }

    auto& midi = tarvo::midiBackend();
    // The names the Connect dialog offers, used to mark the outputs with *.
    const auto offered = DeviceHelpers::getDeviceNames();

    std::cout << "MIDI outputs (* offered by the Connect dialog):\n";
    for (const auto& name : midi.getOutputNames())
        std::cout << (offered.contains (name) ? "  * " : "    ") << name << "\n";

    std::cout << "MIDI inputs:\n";
    for (const auto& name : midi.getInputNames())
        std::cout << "    " << name << "\n";

    return 0;
}

int runStream (const juce::StringArray& arguments)
{
    const auto options = parse ("stream", arguments, true, { "--toggle", "-o" });

    if (! options.has_value() || options->help)
        return usage (streamUsage, options.has_value());

    const ModelLifetime modelLifetime;
    auto* model = loadMapping (*options);

    if (model == nullptr)
        return 1;

    ByteRecorder recorder;
    // The editor's upload stream is sent into the recorder instead of a device.
    Stavik::Impl::sendMappingStream (recorder, model->getCurrentMap(), {});

    // A default-constructed File means -o was not given, so the raw bytes go to standard output;
    // an error on the stream gives exit status 1.
    if (options->outputFile == juce::File())
    {
        std::cout.write (static_cast<const char*> (recorder.bytes.getData()), (std::streamsize) recorder.bytes.getSize());
        std::cout.flush();
        return std::cout.good() ? 0 : 1;
    }

    // replaceWithData writes the whole file, replacing what the file held.
    if (! options->outputFile.replaceWithData (recorder.bytes.getData(), recorder.bytes.getSize()))
    {
        std::cerr << "vexa-cli stream: cannot write " << options->outputFile.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}

int runSend (const juce::StringArray& arguments)
{
    const auto options = parse ("send", arguments, true, { "--port", "--toggle", "--simulate" });

    if (! options.has_value() || options->help)
        return usage (sendUsage, options.has_value());

    // Neither a port nor --simulate is a bad command line, hence status 2 and the usage text.
    if (! options->havePort && ! options->simulate)
    {
        std::cerr << "vexa-cli send: name the output with --port NAME, or use --simulate\n" << sendUsage;
        return 2;
    }

    // Made before loading so the model is freed on every return below.
    const ModelLifetime modelLifetime;
    auto* model = loadMapping (*options);

    if (model == nullptr)
        return 1;

    // Same order as in runPorts: destroyed in reverse, the device goes before the scope and the
    // backend.
    tarvo::VirtualMidiBackend simulatedPorts;
    std::optional<tarvo::ScopedMidiBackend> useSimulatedPorts;
    vexa::sim::SimulatedMappingDecoder decoder;
    std::unique_ptr<vexa::sim::SimulatedDevice> device;
    vexa::sim::SimulatedDevice::Options deviceOptions;

    if (options->simulate)
    {
        useSimulatedPorts.emplace (simulatedPorts);
        device = std::make_unique<vexa::sim::SimulatedDevice> (simulatedPorts, deviceOptions);
        // The decoder watches what the simulated device receives during the upload.
        decoder.attachTo (*device);
    }

    // With --simulate and no --port, the upload goes to the simulated device's normal output name.
    model->setCurrentOutputDevice (options->havePort ? options->port : deviceOptions.normalPortName);
    const auto result = model->sendCurrMappings();

    if (result.failed())
        std::cerr << result.getErrorMessage() << "\n";
    else
        std::cout << "Done!\n";

    bool decodedCleanly = true;

    if (device != nullptr)
    {
        // The decode is reported only after a successful send; a failed send is already printed
        // above.
        if (result.wasOk())
            decodedCleanly = reportDecoded (decoder, deviceOptions.normalPortName);

        // The decoder is detached while the device still exists.
        vexa::sim::SimulatedMappingDecoder::detachFrom (*device);
    }

    // Status 1 when the send failed or the simulated device saw no single faultless upload.
    return result.wasOk() && decodedCleanly ? 0 : 1;
}

} // namespace vexa::cli
