#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MappableButton;

/** What a screen reader finds on a control of the surface (Windows' UI Automation reads
    it through the framework; on Linux the same handlers answer the tests).

    - title: the physical control's name, "Fader" or "Channel button 3, layer 2";
    - value: what it sends now, "Pitch bend, channel 1" or "HUI function Flip, zone 0x0e,
      port 0x03"; "Sends nothing" for the surface's own paging and lock buttons;
    - description: its label as the panel shows it ("Shown as: PB.1"); for the surface's
      own buttons what they do; for a disabled one also why it cannot be chosen;
    - help: the whole tooltip;
    - role: a button, knobs and the fader too: activating one selects it for the selectors
      below, as a click does. A slider's role would promise that the arrow keys turn it,
      but on the surface they move the selection, and nothing on the screen has a range;
    - state: the lit control is "selected" (the one the selectors edit, or the page a
      layer, bank or zoom/direction button shows).

    Everything is read when asked for, so the texts follow edits, the mode and the page
    without being set anywhere. */
namespace SurfaceControlAccessibility
{
    std::unique_ptr<juce::AccessibilityHandler> createHandler (MappableButton& control);

    /** The description as above. */
    juce::String descriptionOf (MappableButton& control);

    /** Tells a listening screen reader that the control's name and message may have changed. */
    void tellScreenReaders (MappableButton& control);
}
