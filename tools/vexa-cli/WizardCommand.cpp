// vexa-cli wizard: the editor's firmware upgrade wizard in its own window, on the
// system's MIDI ports or on a simulated Dorren Zave.

#include "CliCommands.h"

#include <tarvo_firmware/tarvo_firmware.h>

#include "SimulatedDevice.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    const char* const wizardUsage =
        "Usage: vexa-cli wizard [--offline] [--server URL] [--simulate]\n"
        "\n"
        "Opens the firmware upgrade wizard as the editor's \"Firmware Upgrade\" command does\n"
        "(for the Dorren Zave, after the warning about hubs).\n"
        "  --offline      start with \"Load File\" instead of the maker's catalogue\n"
        "  --server URL   fetch catalogues and firmware from this server instead of the\n"
        "                 maker's (for example tests/support/firmware_server.py)\n"
        "  --simulate     a simulated Dorren Zave on virtual MIDI ports instead of the\n"
        "                 system's MIDI ports\n";
}

int runWizard (const juce::StringArray& arguments)
{
    bool offline = false, simulate = false;
    juce::String server;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& arg = arguments[i];

        if (arg == "--help" || arg == "-h")
        {
            std::cout << wizardUsage;
            return 0;
        }

        if (arg == "--offline")       offline = true;
        else if (arg == "--simulate") simulate = true;
        else if (arg == "--server" && i + 1 < arguments.size()) server = arguments[++i];
        else
        {
            std::cerr << "vexa-cli wizard: unexpected argument '" << arg << "'\n" << wizardUsage;
            return 2;
        }
    }

    // The framework keeps a window program running through the harmless X errors that
    // some servers report (Xvfb has no window manager to answer every request), but only
    // in what it takes for a standalone application; this command is one from here on.
    // The function is never called: there is no application object.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

    std::optional<tarvo::FirmwareServerAddress::ScopedOverride> serverAddress;
    if (server.isNotEmpty())
        serverAddress.emplace (server);

    std::unique_ptr<tarvo::VirtualMidiBackend> midi;
    std::unique_ptr<tarvo::ScopedMidiBackend> scopedMidi;
    std::unique_ptr<vexa::sim::SimulatedDevice> device;

    if (simulate)
    {
        midi = std::make_unique<tarvo::VirtualMidiBackend>();
        scopedMidi = std::make_unique<tarvo::ScopedMidiBackend> (*midi);
        device = std::make_unique<vexa::sim::SimulatedDevice> (*midi);
    }

    tarvo::FirmwareUpgrade::runWizardDialogModal (tarvo::Product::dorrenZuza, nullptr, true, ! offline, false);

    if (device != nullptr)
    {
        std::cout << "The simulated device received " << device->getNumUpgradeRequests() << " upgrade request(s), left its boot loader "
                  << device->getNumResets() << " time(s) and kept an image of " << (juce::int64) device->receivedImage().size()
                  << " bytes.\n";

        for (const auto& error : device->protocolErrors())
            std::cerr << "protocol error: " << error << "\n";
    }

    return 0;
}

} // namespace vexa::cli
