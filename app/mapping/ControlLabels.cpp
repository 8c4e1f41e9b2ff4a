/*
 * Builds the short label of a control from its mode, DAW reference, kind and bound values. The
 * integer overload does the work. The node overload reads the id and the three values from the
 * node and forwards them. labelOnItsPage takes the kind from the id and the page from
 * SurfacePage().showing(id), then goes through the node overload. HUI modes label through a
 * function's choice text; the other modes label by the message type that the working tables hold
 * for the mode and control.
 */
#include "mapping/ControlLabels.h"
#include "mapping/WorkingTables.h"

namespace
{
    juce::String fromTable (const char* text)
    {
        // The table's bytes are decoded as UTF-8, so a name that holds non-ASCII characters comes
        // through whole.
        return juce::String (juce::CharPointer_UTF8 (text));
    }
}

juce::String ControlLabels::labelOf (const WorkingTables& tables, CtMode mode, CtRefs refs, CtKind kind, int controlId,
                                     int value, int value1, int value2, SurfacePage page)
{
    // The MappingRules calls below take plain ints, so the mode and kind are converted once here.
    const int m = mode;
    const int k = kind;

    // This test must come before the plain isHui test, because a user-defined HUI mode is also HUI
    // and would otherwise be labelled as if its value were the function.
    if (mode.isUserDefinedHui())
    {
        // The function whose pair the control holds.
        const int function = MappingRules::huiFunctionOfPair (k, value1, value2, page);
        return MappingRules::choiceText (m, k, MappingRules::choiceOfValue (tables, m, k, function, page), 11, page);
    }

    if (mode.isHui())   // the fixed HUI map: its value is the function
        return MappingRules::choiceText (m, k, MappingRules::choiceOfValue (tables, m, k, value, page), 11, page);

    // The message type picks the label: 9 gives a note name, 11 gives "CC" with the value, 14
    // gives "PB." with the control's channel, and any other type gives the empty text.
    switch (MappingRules::getMsgType (tables, m, controlId))
    {
        case 9:
            // With a fixed note naming, the name comes from the message number held in the working
            // tables, and the node's value is ignored. Otherwise the chosen DAW reference names
            // the value.
            if (! mode.choosesMessageNumbers())   // the mode names its notes itself
                return fromTable (MappingRules::getName (m, k, MappingRules::messageNumberOf (tables, m, controlId)));

            return fromTable (MappingRules::noteFunctionName (refs, value));

        case 11:  return juce::String::formatted ("CC%d", value);
        case 14:  return juce::String::formatted ("PB.%d", MappingRules::getChan (tables, m, controlId));
        default:  return {};
    }
}

juce::String ControlLabels::labelOf (const WorkingTables& tables, CtMode mode, CtRefs refs, CtKind kind,
                                     const juce::ValueTree& node, SurfacePage page)
{
    // As the on-screen control reads its bound values: a missing property is 0.
    const auto read = [&node] (const juce::Identifier& property) { return (int) node.getProperty (property); };

    return labelOf (tables, mode, refs, kind, read (Tags::cid), read (Tags::value), read (Tags::v1), read (Tags::v2), page);
}

//==============================================================================
juce::String ControlLabels::labelOnItsPage (const WorkingTables& tables, CtMode mode, CtRefs refs, const juce::ValueTree& node)
{
    // A node without an id reads as 0, which kindForCid treats as a button.
    const int id = node.getProperty (Tags::cid);
    return labelOf (tables, mode, refs, CtKind (MappingRules::kindForCid (id)), node, SurfacePage().showing (id));
}
