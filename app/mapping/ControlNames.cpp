#include "mapping/ControlNames.h"

namespace
{
    constexpr int channelButtonsPerLayer = 8;
    constexpr int lastChannelButton = 40;

    /** The controls that are not channel buttons. The left column and the block of eight
        under the channel buttons are named after what they do in the Mackie factory map
        (the surface's placeholder texts on those slots are not the device's printing:
        the button drawn with "<<" sends Solo, the one drawn with ">>" Rewind); the rest
        by where they sit on the panel, since their function depends on the mode. */
    struct NamedControl
    {
        int id;
        const char* name;
    };

    constexpr NamedControl namedControls[] = {
        { 41, "Channel left button" },
        { 42, "Channel right button" },
        { 43, "Bank left button" },
        { 44, "Bank right button" },
        { 45, "Mute button" },
        { 46, "Solo button" },
        { 47, "Record-arm button" },
        { 48, "Rewind button" },
        { 49, "Stop button" },
        { 50, "Fast-forward button" },
        { 51, "Play button" },
        { 52, "Cycle button" },
        { 53, "Record button" },
        { 54, "Control 54 (not on the surface)" },
        { 55, "Right column button 1" },
        { 56, "Right column button 2" },
        { 57, "Right column button 3" },
        { 58, "Right column button 4" },
        { 59, "Right column button 5" },
        { 60, "Right column button 6" },
        { 61, "Control 61 (not on the surface)" },
        { 62, "Button below the main knob" },
        { 63, "Button below knob 1" },
        { 64, "Button below knob 2" },
        { 65, "Button below knob 3" },
        { 66, "Button below knob 4" },
        { 67, "Button below the jog wheel" },
        { 68, "Jog wheel, left half (zoom/direction 1 or 2)" },
        { 69, "Jog wheel, right half (zoom/direction 1 or 2)" },
        { 70, "Jog wheel, left half (zoom/direction 3 or 4)" },
        { 71, "Jog wheel, right half (zoom/direction 3 or 4)" },
        { 72, "Button below knob 5" },
        { 73, "Button below knob 6" },
        { 74, "Button below knob 7" },
        { 75, "Button below knob 8" },
        { 76, "Main knob" },
        { 77, "Knob 1" },
        { 78, "Knob 2" },
        { 79, "Knob 3" },
        { 80, "Knob 4" },
        { 81, "Knob 5" },
        { 82, "Knob 6" },
        { 83, "Knob 7" },
        { 84, "Knob 8" },
        { 85, "Jog wheel" },
        { 86, "Fader touch" },
        { 87, "Fader" },
    };
}

ControlNames::ChannelButton ControlNames::channelButtonOf (int controlId) noexcept
{
    if (controlId < 1 || controlId > lastChannelButton)
        return {};

    return { (controlId - 1) / channelButtonsPerLayer + 1, (controlId - 1) % channelButtonsPerLayer + 1 };
}

juce::String ControlNames::nameOf (int controlId)
{
    if (const auto button = channelButtonOf (controlId); button.layer != 0)
        return "Channel button " + juce::String (button.position) + ", layer " + juce::String (button.layer);

    for (const auto& control : namedControls)
        if (control.id == controlId)
            return control.name;

    return {};
}
