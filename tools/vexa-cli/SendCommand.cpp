// vexa-cli send: the editor's mapping upload, to a real MIDI output or to a simulated
// Dorren Zave that shows what it decoded.

#include "DecodedUploadReport.h"
#include "HelpText.h"
#include "MappingSource.h"

#include "SimulatedDevice.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    // havePort is set in the run function from the option's count, because an empty port string
    // alone cannot tell an absent --port from one given empty.
    struct SendOptions
    {
        MappingSource source;
        std::string port;
        bool havePort = false;
        bool simulate = false;
    };

    /** The upload through the model, as the editor's "Send" does it. */
    bool upload (MappingModel& model, const juce::String& portName)
    {
        // The port is set on the model before sending, so sendCurrentMap uses it; a failure goes
        // to standard error and success prints Done! to standard output.
        model.setCurrentOutputDevice (portName);
        const auto result = model.sendCurrentMap();

        if (result.failed())
            std::cerr << result.getErrorMessage() << "\n";
        else
            std::cout << "Done!\n";

        return result.wasOk();
    }

    // Virtual ports replace the current backend for this scope; the decoder is attached before the
    // upload so it sees it, and detached before the device goes out of scope.
    int sendToSimulatedDevice (MappingModel& model, const SendOptions& options)
    {
        tarvo::VirtualMidiBackend simulatedPorts;
        const tarvo::ScopedMidiBackend useSimulatedPorts (simulatedPorts);
        const vexa::sim::SimulatedDevice::Options deviceOptions;
        vexa::sim::SimulatedDevice device (simulatedPorts, deviceOptions);
        vexa::sim::SimulatedMappingDecoder decoder;
        decoder.attachTo (device);

        // Without --port the upload goes to the simulated device's default port name; with it, to
        // the name given.
        const auto sent = upload (model, options.havePort ? juce::String (options.port) : deviceOptions.normalPortName);
        // The decode report runs only when the send succeeded; a failure of either gives failure.
        const auto decodedCleanly = sent && reportDecodedUpload (decoder, deviceOptions.normalPortName);

        vexa::sim::SimulatedMappingDecoder::detachFrom (device);
        return decodedCleanly ? success : failure;
    }

    int send (const SendOptions& options)
    {
        // A mapping that does not load returns before anything is sent.
        MappingModel model;

        if (! loadMapping (model, options.source))
            return failure;

        if (options.simulate)
            return sendToSimulatedDevice (model, options);

        // A real output is addressed by the port name exactly as typed.
        return upload (model, juce::String (options.port)) ? success : failure;
    }
}

Subcommand addSendCommand (CLI::App& parser)
{
    auto options = std::make_shared<SendOptions>();
    auto* command = parser.add_subcommand ("send", "upload a mapping file to the device");
    command->footer (helpText ({
        "Loads the mapping file as the editor does and uploads it with the editor's code. "
        "Name the output with --port as \"vexa-cli ports\" lists it, or use --simulate.",
        "A file that does not load is not sent: the reason goes to standard error, as the "
        "editor's alert shows it.",
        examples ({ "vexa-cli send desk.vexa --port NAME",
                    "vexa-cli send desk.vexa --simulate --toggle" }),
        exitStatus ({ { success, "sent (with --simulate: and decoded without error)" },
                      { failure, "the file did not load, or the output is missing or cannot be "
                                 "opened; nothing is sent" },
                      { badCommandLine, "a bad command line" } }) }));

    options->source.addOptionsTo (*command);
    auto* port = command->add_option ("--port", options->port, "the MIDI output to send to (the name must match exactly)")
                         ->type_name ("NAME");
    command->add_flag ("--simulate", options->simulate,
                       "send to a simulated Dorren Zave and show what it decoded "
                       "(its output is \"DorrenZuza\" unless --port names another)");

    // The raw option and command pointers belong to the parser, which has to outlive the run
    // function that reads them.
    return { command, [options, port, command]
    {
        options->havePort = port->count() > 0;

        // With neither --port nor --simulate this is a usage error, with the subcommand's help,
        // not a failed send.
        if (! options->havePort && ! options->simulate)
            return rejectCommandLine (*command, "name the output with --port NAME, or use --simulate");

        return send (*options);
    } };
}

} // namespace vexa::cli
