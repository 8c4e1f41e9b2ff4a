// The rules that turn stored values into the choices, selections and names that the
// editor shows, for every mode, kind and message type.

#include "mapping/WorkingTables.h"

namespace MappingRules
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
constexpr std::array<int, 4> typeBytesOfChoices = { MidiStatus::typeOf (MidiStatus::note), MidiStatus::typeOf (MidiStatus::cc),
                                            MidiStatus::typeOf (MidiStatus::pitch), 0 };
constexpr std::array<std::array<char, 20>, 4> messageTypeChoices   = textFields<20> (msgTypeTexts);
constexpr std::array<std::array<char, 9>, 2> directionChoices    = textFields<9> (directionTexts);
constexpr std::array<std::array<char, 9>, 2> triggerModes = textFields<9> (triggerModeTexts);

//==============================================================================
int choiceOfTypeByte (int type) noexcept
{
    for (std::size_t s = 0; s < typeBytesOfChoices.size(); ++s)
        if (typeBytesOfChoices[s] == type)
            return (int) s;

    return 0;
}

int choiceCount (int mode, int kind, SurfacePage page) noexcept
{
    if (! CtMode (mode).isHui())
        return 128;

    return inRange (kind, CtKind::button, CtKind::fader) ? huiFunctionsOf (kind, page.zoomDirectionActive()).size : 0;
}

int valueOfChoice (const WorkingTables& tables, int mode, int kind, int i) noexcept
{
    if (CtMode (mode).isHui())
        return i;

    switch (kind)
    {
        case CtKind::button:   return i;
        case CtKind::knob:
        case CtKind::jogWheel:
        case CtKind::fader:    return editedMessageNumber (tables, mode, i);   // rows past 87 read as 0
        default:               return 0;
    }
}

int choiceOfValue (const WorkingTables& tables, int mode, int kind, int value, SurfacePage page) noexcept
{
    const int count = choiceCount (mode, kind, page);

    for (int i = 0; i < count; ++i)
        if (valueOfChoice (tables, mode, kind, i) == value)
            return i;

    return -1;
}

int messageNumberOf (const WorkingTables& tables, int mode, int id) noexcept
{
    return tables.workingRow (mode, id)[2];
}

//==============================================================================
juce::String choiceText (int mode, int kind, int i, int type, SurfacePage page)
{
    if (CtMode (mode).isHui())
        return userHuiFunctionName (mode, kind, i, page);

    if (! inRange (kind, CtKind::button, CtKind::fader))
        return "(err)";

    const int selection = choiceOfTypeByte (type);

    if (selection == 0)
    {
        // The note's name, then the function it has in the mode's DAW.
        if (! juce::isPositiveAndBelow (i, (int) NOTE.size()))
            return {};

        return juce::String (textAt (NOTE, i)) + "  " + noteFunctionName (mode, i);
    }

    return textAt (*nameTableOfChoice[selection], i);
}

const char* userHuiFunctionName (int, int kind, int i, SurfacePage page) noexcept
{
    return huiFunctionsOf (kind, page.zoomDirectionActive()).nameAt (i);
}

const char* noteFunctionName (int mode, int note) noexcept
{
    const auto* row = ControlModes::find (mode);

    switch (row != nullptr ? row->noteNames : ControlModes::NoteNames::steinberg)
    {
        case ControlModes::NoteNames::logic: return textAt (logicNotes, note);
        case ControlModes::NoteNames::live:  return textAt (abletonLiveNotes, note);
        default:                             return textAt (nuendoNotes, note);
    }
}

const char* noteFunctionName (CtRefs refs, int note) noexcept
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

const char* knobFunctionName (int mode, int i) noexcept
{
    // Only the factory maps name their knobs.
    const auto* row = ControlModes::find (mode);
    return row != nullptr && ! row->userDefined ? textAt (abletonLiveKnobs, i) : "";
}

const char* faderFunctionName (int, int i) noexcept
{
    return textAt (abletonLiveFader, i);
}

const char* getName (int mode, int kind, int value) noexcept
{
    switch (kind)
    {
        case CtKind::button:
        case CtKind::jogWheel: return noteFunctionName (mode, value);
        case CtKind::knob:     return knobFunctionName (mode, value);
        case CtKind::fader:    return faderFunctionName (mode, value);
        default:               return "";
    }
}

//==============================================================================
int huiFunctionOfPair (int kind, int first, int second, SurfacePage page) noexcept
{
    return huiPairListOf (kind, page.zoomDirectionActive()).shownIndexOf (first, second);
}

} // namespace MappingRules
