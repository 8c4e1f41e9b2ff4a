// vexa-cli ports: the system's MIDI outputs and inputs, marked as the editor's Connect
// dialog sees them.

#include "Subcommand.h"

#include "SimulatedDevice.h"
#include "upload/DeviceHelpers.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    void listPorts()
    {
        auto& midi = tarvo::midiBackend();
        const auto offered = DeviceHelpers::getDeviceNames();

        std::cout << "MIDI outputs (* offered by the Connect dialog):\n";
        for (const auto& name : midi.getOutputNames())
            std::cout << (offered.contains (name) ? "  * " : "    ") << name << "\n";

        std::cout << "MIDI inputs:\n";
        for (const auto& name : midi.getInputNames())
            std::cout << "    " << name << "\n";
    }

    int ports (bool simulate)
    {
        if (! simulate)
        {
            listPorts();
            return success;
        }

        tarvo::VirtualMidiBackend simulatedPorts;
        const tarvo::ScopedMidiBackend useSimulatedPorts (simulatedPorts);
        const vexa::sim::SimulatedDevice device (simulatedPorts);
        listPorts();
        return success;
    }
}

Subcommand addPortsCommand (CLI::App& parser)
{
    auto simulate = std::make_shared<bool> (false);
    auto* command = parser.add_subcommand ("ports", "list the MIDI outputs and inputs");
    command->footer ("Lists every MIDI output and input of the system. Outputs marked with * are the\n"
                     "ones the editor's Connect dialog offers.");
    command->add_flag ("--simulate", *simulate, "list the ports with a simulated Dorren Zave connected");

    return { command, [simulate] { return ports (*simulate); } };
}

} // namespace vexa::cli
