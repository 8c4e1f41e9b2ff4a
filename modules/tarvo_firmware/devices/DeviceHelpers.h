#pragma once

namespace tarvo
{

/** The part of a port name that marks a device in its boot loader (upgrade mode). */
extern const char* const upgradePortFragment;       // "Tarvo firmware upgrade"
/** How every upgrade-mode port is shown to the user. */
extern const char* const upgradePortDisplayName;    // "Tarvo firmware upgrade manager"

/** The rules that sort and name MIDI ports for the upgrader.

    Port lists always come fresh from the MIDI backend, in the system's order.
*/
struct DeviceHelpers
{
    /** Whether a port may be offered:
        - normalPorts false: it passes the upgrade-port test (qualifiesAsUpgradePort,
          which takes acceptMidiPorts; the lists below test with it false);
        - normalPorts true, permissive false: no "Microsoft", no upgrade-mode port, and not
          one of the system's generic ports ("MIDIOUT*", "MIDIIN*", "* port ?");
        - normalPorts true, permissive true: no "Microsoft". */
    static bool validDeviceName (const juce::String& name, bool normalPorts, bool permissive,
                                 bool acceptMidiPorts = false);

    /** The output (or input) names without duplicates or empty names that pass validDeviceName. */
    static juce::StringArray getSuitablePortNames (bool outputs, bool normalPorts, bool permissive);

    /** The same list as shown to the user: upgrade-mode ports under their display name. */
    static juce::StringArray getDeviceNames (bool outputs, bool normalPorts, bool permissive);

    /** Normal ports; strict leaves out upgrade-mode and generic system ports. */
    static juce::StringArray getNormalPortNames (bool outputs, bool strict);

    /** The display name of a port: "Tarvo firmware upgrade manager" for any upgrade-mode port. */
    static juce::String displayNameOfPort (const juce::String& name);

    /** Back from a display name to a port name: for the upgrade-mode display name, the
        upgrade-mode port at the same position of the output list; empty when the port is
        gone. Other names stay as they are. */
    static juce::String portNameOfDisplayName (const juce::String& displayName);
};

/** The test a port has to pass to be taken for an upgrade-mode port. With acceptMidiPorts
    (the upgrader's test mode outside auto mode, UpgraderFlags::acceptsMidiPortForUpgrade)
    the factory's raw "TARVO ... Midi" boards pass too. */
bool qualifiesAsUpgradePort (const juce::String& name, bool acceptMidiPorts);

/** The boot loader's main version: the digit right in front of the first "." of the port
    name ("Tarvo firmware upgrade 1.3" is 1); 0 when there is none. */
int bootLoaderMainVersionOf (const juce::String& name);

} // namespace tarvo
