#pragma once

#include "mapping/ControllerMap.h"

/** The short label of a control's current message, as its on-screen control shows it:
    a HUI function name in the HUI modes, a note name of the mode or of the DAW reference,
    "CC16" or "PB.1" in the Mackie-protocol modes. The on-screen control, the mapping
    sheet and `vexa-cli show` all label through here, so they never disagree. */
namespace ControlLabels
{
    /** The label of a control from its node's "value", "value1" and "value2" (0 when void
        or not a number) and the mode's working tables; the empty text where no name exists. */
    juce::String labelOf (CtMode mode, CtRefs refs, CtKind kind, int controlId, int value, int value1, int value2);

    /** The same, with the values read from the control's node (an invalid node reads as 0). */
    juce::String labelOf (CtMode mode, CtRefs refs, CtKind kind, const juce::ValueTree& node);

    /** While it lives, the surface's zoom/direction state is the one under which the
        surface shows the control: the jog halves show the pairs 68 to 71 only while a
        zoom/direction button is active, and name them from the button functions then;
        the jog wheel 85 only while none is. Other controls do not depend on it. */
    class ScopedPageOf
    {
    public:
        explicit ScopedPageOf (int controlId) noexcept;
        ~ScopedPageOf();

    private:
        const int savedZoomDirection;

        JUCE_DECLARE_NON_COPYABLE (ScopedPageOf)
    };

    /** The label of a control (its kind from its id) as the surface shows it on the page
        where the surface shows the control, whatever page the surface is on now. */
    juce::String labelOnItsPage (CtMode mode, CtRefs refs, const juce::ValueTree& node);
}
