#pragma once

#include <tarvo_core/tarvo_core.h>

/** The MIDI outputs that can lead to a Dorren Zave. */
namespace DeviceHelpers
{
    /** The system's output names, in its order, without duplicates (compared exactly)
        and without empty or blank names, keeping those that pass validDeviceName. */
    juce::StringArray getDeviceNames();

    /** True for a name that contains "Dorren", or both "tarvo" and "midi", in any
        letter case and anywhere in the name. */
    bool validDeviceName (const juce::String& deviceName);
}
