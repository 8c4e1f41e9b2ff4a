#pragma once

#include "mapping/ControllerMap.h"
#include "mapping/SurfacePage.h"

struct WorkingTables;

/** The short label of a control's current message, as its on-screen control shows it:
    a HUI function name in the HUI modes, a note name of the mode or of the DAW reference,
    "CC16" or "PB.1" in the Mackie-protocol modes. The on-screen control, the mapping
    sheet and `vexa-cli show` all label through here, so they never disagree. */
namespace ControlLabels
{
    /** The label of a control from its node's "value", "value1" and "value2" (0 when void
        or not a number) and the mode's rows in the working tables given, on the surface's page (the jog
        halves name their HUI function from the button list while a zoom/direction button
        is active); the empty text where no name exists. */
    juce::String labelOf (const WorkingTables& tables, CtMode mode, CtRefs refs, CtKind kind, int controlId, int value, int value1, int value2,
                          SurfacePage page);

    /** The same, with the values read from the control's node (an invalid node reads as 0). */
    juce::String labelOf (const WorkingTables& tables, CtMode mode, CtRefs refs, CtKind kind, const juce::ValueTree& node,
                          SurfacePage page);

    /** The label of a control (its kind from its id) as the surface shows it on the page
        where the surface shows the control (SurfacePage::showing), whatever page the
        surface is on now. */
    juce::String labelOnItsPage (const WorkingTables& tables, CtMode mode, CtRefs refs, const juce::ValueTree& node);
}
