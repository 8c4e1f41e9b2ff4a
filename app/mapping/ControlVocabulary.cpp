/*
 * Converts the mapping vocabulary between ids and the slugs and names stored in files. Mode slugs
 * and names come from the ControlModes rows. Kind, reference and type slugs come from
 * function-local lists in which the position is the enum id, so reordering a list changes what
 * stored slugs read as. The readers fall back to a first entry on unknown text: row 0 for modes,
 * position 0 for references and types, button for kinds. The writers give the empty text for an id
 * outside the list. kindForCid classifies a control id by the ranges in ControlIds.
 */
#include "mapping/ControllerMap.h"

namespace
{
    // The slug and name lists are built on first use and live until the process ends.
    const juce::StringArray& kindSlugs()
    {
        // The order must match CtKind::ID: button 0, knob 1, jog wheel 2, fader 3.
        static const juce::StringArray list { "button", "knob", "jog-wheel", "fader" };
        return list;
    }

    const juce::StringArray& refsSlugs()
    {
        // Positions match CtRefs::ID, from midiValues at 0 to audition at 11. refsNames must keep
        // the same order.
        static const juce::StringArray list { "midi-values", "steinberg", "samplitude", "live", "reaper", "studio-one",
                                              "reason", "sonar", "bitwig", "fl-studio", "digital-performer", "audition" };
        return list;
    }

    const juce::StringArray& refsNames()
    {
        static const juce::StringArray list { "MIDI Message", "Steinberg", "Samplitude Pro", "Ableton Live", "Reaper", "Studio One",
                                              "Reason", "Sonar", "Bitwig", "FL Studio", "Digital Performer", "Adobe Audition" };
        return list;
    }

    const juce::StringArray& typeSlugs()
    {
        // The order must match CtType::ID: note, cc, pitch, null.
        static const juce::StringArray list { "note", "cc", "pitch", "null" };
        return list;
    }

    /** The entry of a list, or the empty text for an id outside it. */
    juce::String entryOf (const juce::StringArray& list, int id)
    {
        // A negative id or one of size or more gives the empty text. For example, 12 against the
        // twelve reference slugs gives "".
        return juce::isPositiveAndBelow (id, list.size()) ? list[id] : juce::String();
    }

    /** Position of the first entry equal to the text (case-sensitive); 0 when none is. */
    int firstMatchOrZero (const juce::StringArray& list, const juce::String& text)
    {
        // indexOf with ignoreCase false returns -1 on no match, and jmax turns that into 0. So
        // "Reaper" reads as position 0, not as "reaper".
        return juce::jmax (0, list.indexOf (text, false));
    }
}

// Indexed by protocol id, 0 MCP and 1 HUI. Each name is three letters plus its terminator.
const char PtclName[2][4] = { "MCP", "HUI" };

//==============================================================================
CtMode::CtMode (const juce::String& slug) : id (ControlModes::rows[0].id)
{
    // The slug is trimmed but not lower-cased. " logic " matches, while "Logic" falls back to row
    // 0's id set above.
    const auto text = slug.trim();

    for (const auto& row : ControlModes::rows)
    {
        if (text == row.slug)
        {
            id = row.id;
            break;
        }
    }
}

juce::String CtMode::slugForType (int type)
{
    // find gives null outside 0..count-1, for example the -1 of an unknown userDefinedFor, and
    // that reads as an empty slug.
    const auto* row = ControlModes::find (type);
    return row != nullptr ? juce::String (row->slug) : juce::String();
}

juce::String CtMode::nameForType (int type)
{
    const auto* row = ControlModes::find (type);
    return row != nullptr ? juce::String (row->name) : juce::String();
}

//==============================================================================
CtKind::CtKind (const juce::String& slug)
{
    // Older files may name the main controls; they are ordinary knobs and faders.
    const auto text = slug.toLowerCase().trim();

    // Lower-casing lets "Knob" or "FADER" match. Any other text, including the empty text, becomes
    // a button.
    if      (text == "knob" || text == "main-knob")    id = knob;
    else if (text == "jog-wheel")                      id = jogWheel;
    else if (text == "fader" || text == "main-fader")  id = fader;
    else                                               id = button;
}

juce::String CtKind::slugForType (int type)  { return entryOf (kindSlugs(), type); }

//==============================================================================
CtRefs::CtRefs (const juce::String& slug) : id (firstMatchOrZero (refsSlugs(), slug.trim())) {}
// An id outside 0..11 gives the empty text, as does the name lookup below.
juce::String CtRefs::slugForType (int type)  { return entryOf (refsSlugs(), type); }
juce::String CtRefs::nameForType (int type)  { return entryOf (refsNames(), type); }

//==============================================================================
CtType::CtType (const juce::String& slug) : id (firstMatchOrZero (typeSlugs(), slug)) {}
juce::String CtType::slugForType (int type)  { return entryOf (typeSlugs(), type); }

//==============================================================================
int MappingRules::kindForCid (int id) noexcept
{
    // Ids 54 and 61 lie inside buttonsUpToBelowJog and read as buttons, and the fader touch 86 is
    // a button through controlIsTouch. Ids outside 1..87, such as 100, reach the final return.
    if (controlIsButton (id))  return CtKind::button;
    if (controlIsKnob (id))    return CtKind::knob;
    if (controlIsJog (id))     return CtKind::jogWheel;
    if (controlIsFader (id))   return CtKind::fader;
    return CtKind::button;
}
