#pragma once

#include <juce_core/juce_core.h>

/** Names of the Dorren Zave's physical controls, by control id (1 to 87), as a person
    finds them on the device: "Channel button 3, layer 2", "Knob 5", "Jog wheel, left
    half (zoom/direction 1 or 2)". The paged controls are named with their page, so every
    id has a name of its own. The mapping sheet, `vexa-cli show` and anything else that
    names a control for a person (a MIDI monitor, a tooltip) name it through here. */
namespace ControlNames
{
    /** The control's name; "Control 54 (not on the surface)" and the like for the two ids
        the surface does not show, the empty text outside 1..87. */
    juce::String nameOf (int controlId);

    /** Layer (1..5) and position (1..8) of a channel button; {0, 0} for any other id. */
    struct ChannelButton { int layer = 0, position = 0; };
    ChannelButton channelButtonOf (int controlId) noexcept;
}
