#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "mapping/ControllerMap.h"

/** The tooltips of the surface's controls: which physical control it is and what it sends
    in full (the label on the surface is short and may be condensed). The panel's
    selectors and buttons get theirs from PanelTooltips. */
namespace ControlTooltips
{
    /** What a control sends, as its node and the mode describe it. */
    struct Message
    {
        CtType type;
        int channel = 1;
        int number = 0;     // note or controller number; the HUI function's index
        int value1 = 0, value2 = 0;
    };

    /** "Channel button 3, layer 2" / "Note 50 (D3), channel 1" / "Shown as: Flip"; in the
        HUI modes the function and its zone and port instead of the message. */
    juce::String forControl (CtMode mode, int controlId, const Message& message, const juce::String& label);

    /** The second line of forControl: "Note 50 (D3), channel 1", "Pitch bend, channel 1",
        or the HUI function with its zone and port. */
    juce::String whatItSends (CtMode mode, const Message& message, const juce::String& label);

    /** The surface's own buttons, which send nothing: what they show. */
    juce::String forLayerButton (int layer);
    juce::String forBankButton();
    juce::String forZoomDirectionButton (int index);

    /** A control of the surface that takes no clicks (the left column's paging buttons,
        the lock and Master): what it is (for a mapped one, its description by forControl)
        and why it cannot be chosen. */
    juce::String forDisabledControl (int controlId, const juce::String& buttonText, const juce::String& description);

    /** The last line of forDisabledControl: why the control cannot be chosen. */
    juce::String whyDisabled (int controlId);
}
