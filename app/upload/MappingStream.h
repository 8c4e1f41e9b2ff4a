#pragma once

#include <functional>

#include <tarvo_core/tarvo_core.h>

#include "mapping/ControllerMap.h"

struct WorkingTables;

/** The whole mapping upload of a map, as the Dorren Zave takes it in: the wake message,
    the start message, 87 control descriptors as nibble packets, the wake message again
    and the end message (UploadMessages.h has the messages). The model's upload, the
    recordings of vexa-cli and the tests all write it through here, so there is one
    order of messages and one set of pauses. */
namespace MappingStream
{
    /** Pauses the stream for a number of milliseconds; the real upload sleeps. */
    using Pause = std::function<void (int milliseconds)>;

    /** Writes the upload of the map, read with the working tables given (the model's), to
        an opened output, in the device's order and with the pauses it needs to store each
        packet (none when pause is empty). The trigger mode goes into the start message
        (0 "Trigger", 1 "Toggle"; Messages::makeStart). */
    void write (tarvo::MidiOutputPort& output, const WorkingTables& tables, const CtMap& map, const Pause& pause,
                int triggerMode = 0);

    /** The raw bytes of every message of the upload of the map, in order, without any
        timing: what the device's MIDI input would read, for recording or inspection. */
    juce::MemoryBlock bytesOf (const WorkingTables& tables, const CtMap& map, int triggerMode = 0);
}
