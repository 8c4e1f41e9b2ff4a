// vexa-cli wizard: the editor's firmware upgrade wizard in its own window, on the
// system's MIDI ports or on a simulated Dorren Zave.

#include "HelpText.h"
#include "Subcommand.h"

#include <tarvo_firmware/tarvo_firmware.h>

#include "SimulatedDevice.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    struct WizardOptions
    {
        bool offline = false, simulate = false;
        std::string server;
    };

    void reportSimulatedDevice (const vexa::sim::SimulatedDevice& device)
    {
        std::cout << "The simulated device received " << device.getNumUpgradeRequests() << " upgrade request(s), left its boot loader "
                  << device.getNumResets() << " time(s) and kept an image of " << (juce::int64) device.receivedImage().size()
                  << " bytes.\n";

        for (const auto& error : device.protocolErrors())
            std::cerr << "protocol error: " << error << "\n";
    }

    int openWizard (const WizardOptions& options)
    {
        // The framework keeps a window program running through the harmless X errors that
        // some servers report (Xvfb has no window manager to answer every request), but only
        // in what it takes for a standalone application; this command is one from here on.
        // The function is never called: there is no application object.
        juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

        std::optional<tarvo::FirmwareServerAddress::ScopedOverride> serverAddress;
        if (! options.server.empty())
            serverAddress.emplace (juce::String::fromUTF8 (options.server.c_str()));

        std::unique_ptr<tarvo::VirtualMidiBackend> midi;
        std::unique_ptr<tarvo::ScopedMidiBackend> scopedMidi;
        std::unique_ptr<vexa::sim::SimulatedDevice> device;

        if (options.simulate)
        {
            midi = std::make_unique<tarvo::VirtualMidiBackend>();
            scopedMidi = std::make_unique<tarvo::ScopedMidiBackend> (*midi);
            device = std::make_unique<vexa::sim::SimulatedDevice> (*midi);
        }

        tarvo::FirmwareUpgrader upgrader;
        upgrader.runWizardDialogModal (tarvo::Product::dorrenZuza, nullptr, true, ! options.offline, false);

        if (device != nullptr)
            reportSimulatedDevice (*device);

        return success;
    }
}

Subcommand addWizardCommand (CLI::App& parser)
{
    auto options = std::make_shared<WizardOptions>();
    auto* command = parser.add_subcommand ("wizard", "open the firmware upgrade wizard in a window");
    command->footer (helpText ({
        "Opens the firmware upgrade wizard as the editor's \"Firmware Upgrade\" command does "
        "(for the Dorren Zave, after the warning about hubs).",
        examples ({ "vexa-cli wizard",
                    "vexa-cli wizard --simulate --offline" }),
        exitStatus ({ { success, "the wizard closed" },
                      { badCommandLine, "a bad command line" } }) }));

    command->add_flag ("--offline", options->offline, "start with \"Load File\" instead of the maker's catalogue");
    command->add_option ("--server", options->server,
                         "fetch catalogues and firmware from this server instead of the "
                         "maker's (for example the tests' vexa_firmware_server)")
        ->type_name ("URL");
    command->add_flag ("--simulate", options->simulate,
                       "a simulated Dorren Zave on virtual MIDI ports instead of the "
                       "system's MIDI ports");

    return { command, [options] { return openWizard (*options); } };
}

} // namespace vexa::cli
