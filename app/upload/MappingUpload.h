#pragma once

#include <juce_core/juce_core.h>

#include "mapping/ControllerMap.h"

struct WorkingTables;

/** The upload of a map to the device through a MIDI output chosen by name. */
namespace MappingUpload
{
    /** Sends the map's upload (MappingStream, with the trigger mode in its start message)
        to the output of that name. Fails, sending nothing, when no name is given, when no
        output has it (the name is compared exactly) or when it cannot be opened. Blocks
        the calling thread for the stream's pauses, at least 264 ms, and reports every
        message to whoever watches the traffic (OutgoingTraffic). */
    juce::Result sendTo (const juce::String& outputName, const WorkingTables& tables, const CtMap& map, int triggerMode);
}
