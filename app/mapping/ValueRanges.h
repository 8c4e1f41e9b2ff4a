#pragma once

#include "mapping/ControllerMap.h"

/** The numbers a map of each mode may hold: what the device takes and the editor offers.

    A map read from a file is held against them before it replaces anything. The upload
    sends each number as one payload byte and the working tables keep a channel in four
    bits, so a number out of range would not fail: it would be cut and go to the device
    as some other message (channel 99, number 300 becomes channel 3, number 44).

    The same rules hold in every mode. The fixed modes' maps are uploaded too (the
    "value" of a Mackie button switches it off, a Pro Tools button sends its "value1" and
    "value2"), and a map that no mode of the program can hold is not one it wrote. */
namespace ValueRanges
{
    struct Range
    {
        int lowest = 0, highest = 0;
        /** What the numbers count, for a person: "a MIDI channel", "a HUI knob function". */
        const char* meaning = "";

        bool contains (int number) const noexcept   { return lowest <= number && number <= highest; }
    };

    /** The numbers that a control's "chan", "value", "value1" or "value2" may hold in a
        map of the mode; an empty range (1 to 0) for any other attribute. */
    Range allowed (CtMode mode, int controlId, const juce::Identifier& attribute);

    /** Why the map holds a value that no map of its mode may hold, for the user: the
        first such value, with the control (its id and physical name), the attribute, the
        value and what is allowed. Empty when every value is in range. An attribute that
        is missing reads as its default and is no fault; text that is not a whole number
        is out of range wherever a number belongs. */
    juce::String refusalOf (const CtMap& map);
}
