// vexa-cli upgrade: the firmware upgrade without the wizard's window, on the device or
// on a simulated one.

#include "HelpText.h"
#include "Subcommand.h"
#include "UpgradeOptions.h"

#include <tarvo_firmware/tarvo_firmware.h>

#include <iostream>

namespace vexa::cli
{

namespace
{
    /** The command line as parsed; the paths become files once it has parsed. */
    struct UpgradeArguments
    {
        // Raw strings from the parser; upgrade turns them into files and a port name in options
        // after parsing.
        std::string firmware, port, dumpReceived, dumpSent;
        // The parser fills productId, simulate and fast here directly; the paths and the port are
        // copied in by upgrade.
        UpgradeOptions options;
    };

    /** The wizard's check: the file has to be named for the product. */
    bool firmwareSuitsProduct (const UpgradeOptions& options)
    {
        // The name is tested without its extension, lowercased and trimmed, so " Image.BIN" is
        // tested as "image".
        const auto name = options.firmware.getFileNameWithoutExtension().toLowerCase().trim();

        if (tarvo::FirmwareUpgradeComponent::isFirmwareFileNameFor (name, options.productId))
            return true;

        std::cerr << "vexa-cli upgrade: Not the matching firmware! '" << options.firmware.getFileName()
                  << "' is not named for " << tarvo::Product::getName (tarvo::Product (options.productId)) << "\n";
        return false;
    }

    int upgrade (UpgradeArguments& arguments)
    {
        auto& options = arguments.options;
        // The conversion happens in the run function because the strings are filled only once the
        // line has parsed.
        options.firmware = fileFromArgument (arguments.firmware);
        options.port = juce::String::fromUTF8 (arguments.port.c_str());

        // A dump path is set only when given; otherwise it stays an empty file, which the
        // simulated upgrade takes as "no dump".
        if (! arguments.dumpReceived.empty())  options.dumpReceived = fileFromArgument (arguments.dumpReceived);
        if (! arguments.dumpSent.empty())      options.dumpSent = fileFromArgument (arguments.dumpSent);

        // A misnamed image is a command-line error, found before any device, real or simulated, is
        // touched.
        if (! firmwareSuitsProduct (options))
            return badCommandLine;

        // The options are complete at this point and are handed to the real or the simulated
        // upgrade.
        return options.simulate ? upgradeSimulatedDevice (options) : upgradeDevice (options);
    }

    /** --fast and the dumps, which only a simulated device can honour. */
    void addSimulationOptions (CLI::App& command, UpgradeArguments& arguments, CLI::Option* simulate)
    {
        // needs (simulate) makes each of these options a parse error when --simulate is not given.
        command.add_flag ("--fast", arguments.options.fast, "no pacing pauses, 1 ms polls")->needs (simulate);
        command.add_option ("--dump-received", arguments.dumpReceived, "write the image the device kept")
            ->type_name ("FILE")->needs (simulate);
        command.add_option ("--dump-sent", arguments.dumpSent,
                            "write every MIDI message sent to the device during the transfer, "
                            "in order, as raw bytes")
            ->type_name ("FILE")->needs (simulate);
    }
}

Subcommand addUpgradeCommand (CLI::App& parser)
{
    auto arguments = std::make_shared<UpgradeArguments>();
    auto* command = parser.add_subcommand ("upgrade", "write a firmware image to the device");
    command->footer (helpText ({
        "Sends the device into its boot loader and writes the firmware image to it, with the "
        "wizard's transfer. The image's name must be one the wizard takes for the product.",
        examples ({ "vexa-cli upgrade dorren_zuza_1.07.bin",
                    "vexa-cli upgrade dorren_zuza_1.07.bin --simulate --fast" }),
        exitStatus ({ { success, "written" },
                      { failure, "the transfer failed" },
                      { badCommandLine, "a bad command line, or an image not named for the product" } }) }));

    command->add_option ("FIRMWARE.bin", arguments->firmware, "the firmware image, named for the product")
        ->required()->type_name ("");
    command->add_option ("--port", arguments->port, "the device's MIDI port (default: the first port of the product)")
        ->type_name ("NAME");
    // Parsed straight into the options; without --pid the member keeps its initial value.
    command->add_option ("--pid", arguments->options.productId, "the product id (default 179, the Dorren Zave)")
        ->type_name ("ID");
    auto* simulate = command->add_flag ("--simulate", arguments->options.simulate, "upgrade a simulated device instead of a real one");
    // The --simulate option is passed in so that the simulation options can require it.
    addSimulationOptions (*command, *arguments, simulate);

    // The shared arguments outlive this function; the lambda converts and runs them once parsing
    // is done.
    return { command, [arguments] { return upgrade (*arguments); } };
}

} // namespace vexa::cli
