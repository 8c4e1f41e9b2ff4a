namespace tarvo
{

const char* const fwugPortFragment       = "Tarvo firmware upgrade";
const char* const fwugManagerDisplayName = "Tarvo firmware upgrade manager";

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
    if (! normalPorts)
        return check_device_with_step3_logic (name, acceptMidiPorts);

    // The system's software synthesizer on Windows.
    if (name.containsIgnoreCase ("Microsoft"))
        return false;

    if (permissive)
        return true;

    return ! name.containsIgnoreCase (fwugPortFragment)
        && ! name.matchesWildcard ("MIDIOUT*", true)
        && ! name.matchesWildcard ("MIDIIN*", true)
        && ! name.matchesWildcard ("* port ?", true);
}

juce::StringArray DeviceHelpers::getDeviceNames0 (bool outputs, bool normalPorts, bool permissive)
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
    auto names = getDeviceNames0 (outputs, normalPorts, permissive);
    for (auto& name : names)
        name = convFwug (name);
    return names;
}

juce::StringArray DeviceHelpers::getIapDeviceNames (bool outputs, bool strict)
{
    return getDeviceNames0 (outputs, true, ! strict);
}

juce::String DeviceHelpers::convFwug (const juce::String& name)
{
    return name.containsIgnoreCase (fwugPortFragment) ? juce::String (fwugManagerDisplayName) : name;
}

juce::String DeviceHelpers::convFwugMan (const juce::String& displayName)
{
    if (! displayName.containsIgnoreCase (fwugPortFragment))
        return displayName;

    const auto index = getDeviceNames (true, true, true).indexOf (displayName);
    const auto names = getDeviceNames0 (true, true, true);

    return juce::isPositiveAndBelow (index, names.size()) ? names[index] : juce::String();
}

bool check_device_with_step3_logic (const juce::String& name, bool acceptMidiPorts)
{
    if (name.containsIgnoreCase (fwugPortFragment))
        return true;

    return acceptMidiPorts && name.toLowerCase().trim().matchesWildcard ("TARVO*Midi*", true);
}

int getDevcMainVersion (const juce::String& name)
{
    const auto dot = name.indexOfChar ('.');

    if (dot <= 0)
        return 0;

    const auto digit = name[dot - 1];
    return juce::CharacterFunctions::isDigit (digit) ? (int) (digit - '0') : 0;
}

} // namespace tarvo
