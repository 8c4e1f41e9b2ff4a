// The rules that turn stored values into the choices, selections and names that the
// editor shows, for every mode, kind and message type.

#include "mapping/WorkingTables.h"

namespace Defa
{

namespace
{
    template <std::size_t Width, std::size_t N>
    constexpr std::array<std::array<char, Width>, N> textFields (const char* const (&texts)[N])
    {
        std::array<std::array<char, Width>, N> fields {};

        for (std::size_t i = 0; i < N; ++i)
            for (std::size_t k = 0; texts[i][k] != 0; ++k)
            {
                if (k + 1 >= Width)
                    throw "text too long for its field";

                fields[i][k] = texts[i][k];
            }

        return fields;
    }

    constexpr const char* msgTypeTexts[]     = { "Note", "CC", "PitchBend", "null" };
    constexpr const char* directionTexts[]   = { "default", "inverted" };
    constexpr const char* triggerModeTexts[] = { "Trigger", "Toggle" };
}

//==============================================================================
constexpr std::array<int, 4> typOfSele = { MidiStatus::typeOf (MidiStatus::note), MidiStatus::typeOf (MidiStatus::cc),
                                            MidiStatus::typeOf (MidiStatus::pitch), 0 };
constexpr std::array<std::array<char, 20>, 4> msgTypes   = textFields<20> (msgTypeTexts);
constexpr std::array<std::array<char, 9>, 2> diretions    = textFields<9> (directionTexts);
constexpr std::array<std::array<char, 9>, 2> triggerModes = textFields<9> (triggerModeTexts);

//==============================================================================
int selForMsgType (int type) noexcept
{
    for (std::size_t s = 0; s < typOfSele.size(); ++s)
        if (typOfSele[s] == type)
            return (int) s;

    return 0;
}

int nSelsInFunc2 (int mode, int kind, SurfacePage page) noexcept
{
    if (! CtMode (mode).isHui())
        return 128;

    return inRange (kind, CtKind::button, CtKind::fader) ? huiFunctionsOf (kind, page.zoomDirectionActive()).size : 0;
}

int getValue2 (const WorkingTables& tables, int mode, int kind, int i) noexcept
{
    if (CtMode (mode).isHui())
        return i;

    switch (kind)
    {
        case CtKind::button:   return i;
        case CtKind::knob:
        case CtKind::jogWheel:
        case CtKind::fader:    return getButtonValue2 (tables, mode, i);   // rows past 87 read as 0
        default:               return 0;
    }
}

int selForval2 (const WorkingTables& tables, int mode, int kind, int value, SurfacePage page) noexcept
{
    const int count = nSelsInFunc2 (mode, kind, page);

    for (int i = 0; i < count; ++i)
        if (getValue2 (tables, mode, kind, i) == value)
            return i;

    return -1;
}

int indexForvalue (const WorkingTables& tables, int mode, int kind, int value, SurfacePage page) noexcept
{
    return selForval2 (tables, mode, kind, value, page);
}

int getMsVal (const WorkingTables& tables, int mode, int id) noexcept
{
    return tables.workingRow (mode, id)[2];
}

//==============================================================================
juce::String getName3 (int mode, int kind, int i, int type, SurfacePage page)
{
    if (CtMode (mode).isHui())
        return getNameUsdfHUI (mode, kind, i, page);

    if (! inRange (kind, CtKind::button, CtKind::fader))
        return "(err)";

    const int selection = selForMsgType (type);

    if (selection == 0)
    {
        // The note's name, then the function it has in the mode's DAW.
        if (! juce::isPositiveAndBelow (i, (int) NOTE.size()))
            return {};

        return juce::String (textAt (NOTE, i)) + "  " + getButtonName (mode, i);
    }

    return textAt (*NCPP[selection], i);
}

const char* getNameUsdfHUI (int, int kind, int i, SurfacePage page) noexcept
{
    return huiFunctionsOf (kind, page.zoomDirectionActive()).nameAt (i);
}

const char* getButtonName (int mode, int note) noexcept
{
    const auto* row = ControlModes::find (mode);

    switch (row != nullptr ? row->noteNames : ControlModes::NoteNames::steinberg)
    {
        case ControlModes::NoteNames::logic: return textAt (logicNotes, note);
        case ControlModes::NoteNames::live:  return textAt (abletonLiveNotes, note);
        default:                             return textAt (nuendoNotes, note);
    }
}

const char* getButtonName (CtRefs refs, int note) noexcept
{
    switch (refs.getType())
    {
        case CtRefs::midiValues:       return textAt (NOTE, note);
        case CtRefs::steinberg:
        case CtRefs::flStudio:
        case CtRefs::digitalPerformer: return textAt (nuendoNotes, note);
        case CtRefs::samplitude:       return textAt (samplitudeNotes, note);
        case CtRefs::live:             return textAt (abletonLiveNotes, note);
        case CtRefs::reaper:           return textAt (reaperNotes, note);
        case CtRefs::studioOne:        return textAt (studioOneNotes, note);
        case CtRefs::reason:           return textAt (reasonNotes, note);
        case CtRefs::sonar:            return textAt (sonarNotes, note);
        case CtRefs::bitwig:           return textAt (bitWigNotes, note);
        case CtRefs::audition:         return textAt (auditionNotes, note);
        default:                       return "";
    }
}

const char* getKnobName (int mode, int i) noexcept
{
    // Only the factory maps name their knobs.
    const auto* row = ControlModes::find (mode);
    return row != nullptr && ! row->userDefined ? textAt (abletonLiveKnobs, i) : "";
}

const char* getFaderName (int, int i) noexcept
{
    return textAt (abletonLiveFader, i);
}

const char* getName (int mode, int kind, int value) noexcept
{
    switch (kind)
    {
        case CtKind::button:
        case CtKind::jogWheel: return getButtonName (mode, value);
        case CtKind::knob:     return getKnobName (mode, value);
        case CtKind::fader:    return getFaderName (mode, value);
        default:               return "";
    }
}

//==============================================================================
int V1V2ToFnIndx (int kind, int first, int second, SurfacePage page) noexcept
{
    return huiPairListOf (kind, page.zoomDirectionActive()).shownIndexOf (first, second);
}

} // namespace Defa
