#include "mapping/ValueRanges.h"
#include "mapping/ControlNames.h"
#include "mapping/MappingRules.h"

#include <optional>

namespace ValueRanges
{

namespace
{
    constexpr int highestDataByte = 127;   // a MIDI data byte has seven bits

    template <std::size_t N>
    constexpr int lastIndexOf (const std::array<MappingRules::FnPair, N>&) noexcept   { return (int) N - 1; }

    /** A HUI "value" is the index of the control's function in the list of its kind. */
    Range huiFunctionRange (int id)
    {
        if (controlIsKnob (id))
            return { 0, lastIndexOf (MappingRules::HuiKnVaPairs0), "a HUI knob function" };

        if (controlIsFader (id))
            return { 0, lastIndexOf (MappingRules::HuiFdknVaPairs0), "a HUI fader function" };

        // The jog wheel holds its own function (0) while no zoom/direction button is
        // active, a button function while one is; its halves (68 to 71) button functions.
        if (id == ControlIds::jogWheel)
            return { 0, lastIndexOf (MappingRules::HuiBnVaPairs0), "a HUI jog or button function" };

        return { 0, lastIndexOf (MappingRules::HuiBnVaPairs0), "a HUI button function" };
    }

    /** Decimal digits with an optional minus sign, blanks around them allowed: what the
        program reads as the number it spells. */
    bool spellsWholeNumber (const juce::String& text)
    {
        const auto trimmed = text.trim();
        const auto digits = trimmed.startsWithChar ('-') ? trimmed.substring (1) : trimmed;
        return digits.isNotEmpty() && digits.containsOnly ("0123456789");
    }

    /** The number the text spells; none for anything else, and for more digits than any
        range here could hold (which would overflow). */
    std::optional<int> wholeNumberIn (const juce::String& text)
    {
        if (! spellsWholeNumber (text) || text.trim().trimCharactersAtStart ("-").length() > 9)
            return std::nullopt;

        return text.trim().getIntValue();
    }

    /** A value as the file spells it: a number as it is, anything else quoted and cut short. */
    juce::String shown (const juce::String& text)
    {
        if (spellsWholeNumber (text) && text.trim().length() <= 24)
            return text.trim();

        constexpr int longest = 24;
        return "\"" + (text.length() > longest ? text.substring (0, longest) + juce::String::fromUTF8 ("\xe2\x80\xa6") : text) + "\"";
    }

    juce::String controlNamed (int id)
    {
        return "Control " + juce::String (id) + " (" + ControlNames::nameOf (id) + ")";
    }

    juce::String outOfRange (const juce::String& who, const juce::Identifier& attribute, const juce::String& text, const Range& range)
    {
        return who + ": \"" + attribute.toString() + "\" is " + shown (text) + "; allowed "
             + juce::String (range.lowest) + " to " + juce::String (range.highest) + " (" + range.meaning + ").";
    }

    bool isTypeSlug (const juce::String& text)
    {
        for (int type = CtType::note; type <= CtType::null; ++type)
            if (text == CtType::slugForType (type))
                return true;

        return false;
    }

    juce::String refusalOfControl (CtMode mode, const juce::ValueTree& control)
    {
        const Range ids { 1, CtMap::numControls, "the device's controls" };

        if (! control.hasProperty (Tags::cid))
            return {};   // found by no one: it never reaches the device

        const auto idText = control[Tags::cid].toString();
        const auto id = wholeNumberIn (idText);

        if (! id || ! ids.contains (*id))
            return outOfRange ("A control", Tags::cid, idText, ids);

        if (control.hasProperty (Tags::type) && ! isTypeSlug (control[Tags::type].toString()))
            return controlNamed (*id) + ": \"" + Tags::type.toString() + "\" is " + shown (control[Tags::type].toString())
                 + "; allowed note, cc, pitch or null.";

        for (const auto* attribute : { &Tags::chan, &Tags::value, &Tags::v1, &Tags::v2 })
        {
            if (! control.hasProperty (*attribute))
                continue;

            const auto text = control[*attribute].toString();
            const auto number = wholeNumberIn (text);
            const auto range = allowed (mode, *id, *attribute);

            if (! number || ! range.contains (*number))
                return outOfRange (controlNamed (*id), *attribute, text, range);
        }

        return {};
    }
}

//==============================================================================
Range allowed (CtMode mode, int controlId, const juce::Identifier& attribute)
{
    if (attribute == Tags::chan)
        return { 1, 16, "a MIDI channel" };

    if (attribute == Tags::value)
        return mode.isHui() ? huiFunctionRange (controlId)
                            : Range { 0, highestDataByte, "a note or controller number" };

    // HUI: the two bytes of the function's pair, sent as controller values. Mackie
    // protocol: kept in the file only, as the message number.
    if (attribute == Tags::v1 || attribute == Tags::v2)
        return { 0, highestDataByte, mode.isHui() ? "a byte of a HUI function pair" : "a MIDI data byte" };

    return { 1, 0, "" };
}

juce::String refusalOf (const CtMap& map)
{
    const auto state = map.getState();
    const auto mode = map.getCtMode();

    for (const auto& controls : state)
    {
        if (! controls.hasType (Tags::controls))
            continue;

        for (const auto& control : controls)
            if (control.hasType (Tags::control))
                if (auto reason = refusalOfControl (mode, control); reason.isNotEmpty())
                    return reason;
    }

    return {};
}

} // namespace ValueRanges
