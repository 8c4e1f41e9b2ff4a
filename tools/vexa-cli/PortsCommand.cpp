// vexa-cli ports: the system's MIDI outputs and inputs, marked as the editor's Connect
// dialog sees them.

#include "HelpText.h"
#include "SoundSystemMessages.h"
#include "Subcommand.h"

#include "SimulatedDevice.h"
#include "upload/DeviceHelpers.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    // Prints the heading even when the list is empty, then each input name indented by four spaces
    // on its own line.
    void listInputs (const juce::StringArray& inputs)
    {
        std::cout << "MIDI inputs:\n";
        for (const auto& name : inputs)
            std::cout << "    " << name << "\n";
    }

    // Asks whichever MIDI backend is current, so a caller that has installed a scoped virtual
    // backend first gets the simulated ports listed.
    int listPorts()
    {
        auto& midi = tarvo::midiBackend();
        const auto outputs = midi.getOutputNames();
        const auto inputs = midi.getInputNames();

        // With no output the inputs are still listed on standard output, but the status is
        // noMidiOutputs rather than success.
        if (outputs.isEmpty())
        {
            // Nothing to send a map to: one line that says so, and a status to test.
            const auto complaint = QuietSoundSystem::firstComplaint();
            // The sound system's first complaint is appended only when one was kept, giving for
            // example "No MIDI outputs found; the sound system says: …".
            std::cerr << "No MIDI outputs found"
                      << (complaint.isNotEmpty() ? "; the sound system says: " + complaint : juce::String()) << ".\n";

            if (! inputs.isEmpty())
                listInputs (inputs);

            return noMidiOutputs;
        }

        // The names the Connect dialog offers; each output is matched against them by exact name,
        // and only those matches get the star.
        const auto offered = DeviceHelpers::getDeviceNames();

        std::cout << "MIDI outputs (* offered by the Connect dialog):\n";
        for (const auto& name : outputs)
            std::cout << (offered.contains (name) ? "  * " : "    ") << name << "\n";

        listInputs (inputs);
        return success;
    }

    int ports (bool simulate)
    {
        if (! simulate)
            return listPorts();

        // The scoped backend makes listPorts see the virtual ports, and the simulated device is
        // created on them before listing; all three are destroyed in reverse order on return.
        tarvo::VirtualMidiBackend simulatedPorts;
        const tarvo::ScopedMidiBackend useSimulatedPorts (simulatedPorts);
        const vexa::sim::SimulatedDevice device (simulatedPorts);
        return listPorts();
    }
}

Subcommand addPortsCommand (CLI::App& parser)
{
    // Shared so that the flag the parser fills in outlives this function and can be read by the
    // run lambda.
    auto simulate = std::make_shared<bool> (false);
    auto* command = parser.add_subcommand ("ports", "list the MIDI outputs and inputs");
    command->footer (helpText ({
        "Lists every MIDI output and input of the system. Outputs marked with * are the "
        "ones the editor's Connect dialog offers; pass one of them to \"send --port\".",
        "When the system has no MIDI output (no device connected, or no MIDI sequencer at "
        "all), prints \"No MIDI outputs found\" on standard error, with what the sound "
        "system said, and exits with status 3.",
        examples ({ "vexa-cli ports",
                    "vexa-cli ports --simulate" }),
        exitStatus ({ { success, "outputs listed" },
                      { badCommandLine, "a bad command line" },
                      { noMidiOutputs, "no MIDI output" } }) }));
    command->add_flag ("--simulate", *simulate, "list the ports with a simulated Dorren Zave connected");

    // The lambda runs only after the line has parsed, so *simulate then holds the flag's final
    // value.
    return { command, [simulate] { return ports (*simulate); } };
}

} // namespace vexa::cli
