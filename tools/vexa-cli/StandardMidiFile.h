#pragma once

#include "mapping/ControllerMap.h"

struct WorkingTables;

namespace vexa::cli
{
    /** One millisecond per tick: 500 ticks per quarter note at 120 beats per minute. */
    constexpr int smfTicksPerQuarterNote = 500;
    constexpr int smfMicrosecondsPerQuarterNote = 500000;

    /** The upload of the map (read with the model's working tables) as a Standard MIDI File (format 0, one track): every message
        of the upload in order, the stream's pauses as the delta times between them, so that
        any MIDI file player (aplaymidi, for one) sends the mapping as the editor does. */
    juce::MemoryBlock standardMidiFileOf (const WorkingTables& tables, const CtMap& map, int triggerMode);
}
