/*
 * Lists and names the system's MIDI ports for the device choosers. getSuitablePortNames takes the
 * backend's names, drops exact duplicates and empty names, and keeps those validDeviceName
 * accepts. getDeviceNames maps that same list through displayNameOfPort, so both lists share
 * positions, and portNameOfDisplayName relies on this to map a display name back. Upgrade ports
 * are recognised by a name fragment matched ignoring case.
 */
namespace tarvo
{

const char* const upgradePortFragment    = "Tarvo firmware upgrade";
const char* const upgradePortDisplayName = "Tarvo firmware upgrade manager";

namespace
{
    juce::StringArray systemNames (bool outputs)
    {
        auto& midi = midiBackend();
        return outputs ? midi.getOutputNames() : midi.getInputNames();
    }
}

bool DeviceHelpers::validDeviceName (const juce::String& name, bool normalPorts, bool permissive, bool acceptMidiPorts)
{
    // With normalPorts false, only upgrade ports pass; the Microsoft and strict tests below apply
    // to normal ports only.
    if (! normalPorts)
        return qualifiesAsUpgradePort (name, acceptMidiPorts);

    // The system's software synthesizer on Windows.
    if (name.containsIgnoreCase ("Microsoft"))
        return false;

    if (permissive)
        return true;

    // Strict mode also drops upgrade ports and names such as "MIDIOUT2" or "Synth port 3"; "?"
    // stands for exactly one character.
    return ! name.containsIgnoreCase (upgradePortFragment)
        && ! name.matchesWildcard ("MIDIOUT*", true)
        && ! name.matchesWildcard ("MIDIIN*", true)
        && ! name.matchesWildcard ("* port ?", true);
}

juce::StringArray DeviceHelpers::getSuitablePortNames (bool outputs, bool normalPorts, bool permissive)
{
    auto all = systemNames (outputs);
    all.removeDuplicates (false);
    all.removeEmptyStrings (false);

    juce::StringArray names;
    for (const auto& name : all)
        if (validDeviceName (name, normalPorts, permissive))
            names.add (name);

    return names;
}

juce::StringArray DeviceHelpers::getDeviceNames (bool outputs, bool normalPorts, bool permissive)
{
    auto names = getSuitablePortNames (outputs, normalPorts, permissive);
    for (auto& name : names)
        name = displayNameOfPort (name);
    return names;
}

juce::StringArray DeviceHelpers::getNormalPortNames (bool outputs, bool strict)
{
    return getSuitablePortNames (outputs, true, ! strict);
}

juce::String DeviceHelpers::displayNameOfPort (const juce::String& name)
{
    return name.containsIgnoreCase (upgradePortFragment) ? juce::String (upgradePortDisplayName) : name;
}

juce::String DeviceHelpers::portNameOfDisplayName (const juce::String& displayName)
{
    if (! displayName.containsIgnoreCase (upgradePortFragment))
        return displayName;

    // Every upgrade port shows the same display name, so indexOf finds the first one, and the port
    // at that position in the permissive list is returned; if none is listed, the result is an
    // empty string.
    const auto index = getDeviceNames (true, true, true).indexOf (displayName);
    const auto names = getSuitablePortNames (true, true, true);

    return juce::isPositiveAndBelow (index, names.size()) ? names[index] : juce::String();
}

bool qualifiesAsUpgradePort (const juce::String& name, bool acceptMidiPorts)
{
    if (name.containsIgnoreCase (upgradePortFragment))
        return true;

    // The name is trimmed first, so surrounding spaces do not stop a match.
    return acceptMidiPorts && name.toLowerCase().trim().matchesWildcard ("TARVO*Midi*", true);
}

int bootLoaderMainVersionOf (const juce::String& name)
{
    const auto dot = name.indexOfChar ('.');

    if (dot <= 0)
        return 0;

    // Only the digit just before the first dot counts: "1.07" gives 1, while ".5" and "v.2" give
    // 0.
    const auto digit = name[dot - 1];
    return juce::CharacterFunctions::isDigit (digit) ? (int) (digit - '0') : 0;
}

} // namespace tarvo
