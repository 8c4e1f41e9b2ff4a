#include "upload/DeviceHelpers.h"

namespace DeviceHelpers
{

juce::StringArray getDeviceNames()
{
    auto names = tarvo::midiBackend().getOutputNames();
    names.removeDuplicates (false);

    juce::StringArray suitable;

    for (const auto& name : names)
        if (name.trim().isNotEmpty() && validDeviceName (name))
            suitable.add (name);

    return suitable;
}

bool validDeviceName (const juce::String& deviceName)
{
    // The device's own ports carry the family name; the maker's generic USB MIDI
    // interfaces show up as "Tarvo ... MIDI".
    return deviceName.containsIgnoreCase ("Dorren")
        || (deviceName.containsIgnoreCase ("tarvo") && deviceName.containsIgnoreCase ("midi"));
}

} // namespace DeviceHelpers
