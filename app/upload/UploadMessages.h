#pragma once

#include <array>

#include <juce_audio_basics/juce_audio_basics.h>

#include "mapping/ControllerMap.h"

struct WorkingTables;

//==============================================================================
// The messages of the mapping upload to the Dorren Zave.
//
// The stream is: the wake message, the start SysEx (product id, protocol, trigger
// mode, control mode), six payload bytes for each of the 87 controls carried as
// Note On nibbles on channel 16, the wake message again, and the end message (a Note
// On on channel 15). The wake message and the nibble transport are shared with the
// firmware transfer (tarvo::midiExtra, tarvo::makeNibbleMessage).
//==============================================================================

namespace Messages
{
    /** Nine bytes. */
    int startSize() noexcept;

    /** F0 1D 03, the product id's high and low 7 bits, the protocol of the mode in bit 0
        with the trigger mode in bit 6 (0 "Trigger"; any other number "Toggle", the
        model's choice in the editor's test mode), the mode's start byte (ControlModes), 7F F7. */
    juce::MidiMessage makeStart (int number, int mode, int triggerMode = 0);

    /** Note On, channel 15, note 127, velocity 127: 9E 7F 7F. */
    juce::MidiMessage makeEnd();

    //==============================================================================
    /** The six payload bytes that describe one control to the device. */
    using Descriptor = std::array<juce::uint8, 6>;

    /** The descriptor of control id (1 to 87) in the map: read from the map's control
        node and, in the Mackie-protocol modes, from the mode's row of the working tables
        given; in the HUI modes the zoom/direction controls and the jog wheel take their
        pairs from the User Define HUI tables. A control missing from the map reads its
        node's values as 0. */
    Descriptor descriptorFor (const WorkingTables& tables, const CtMap& map, int id);
}
