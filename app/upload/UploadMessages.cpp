#include "upload/UploadMessages.h"
#include "mapping/WorkingTables.h"

namespace Messages
{

namespace
{
    /** The start message before its product id, flags and mode are filled in. */
    constexpr juce::uint8 startTemplate[9] = { 0xf0, 0x1d, 0x03, 0x01, 0x33, 0x00, 0x02, 0x7f, 0xf7 };
    constexpr juce::uint8 triggerBit = 0x40;

    /** Descriptors carry the type byte before the status byte. */
    constexpr juce::uint8 noteType = MidiStatus::typeOf (MidiStatus::note);
    constexpr juce::uint8 ccType   = MidiStatus::typeOf (MidiStatus::cc);

    /** The fourth payload byte of a Mackie-protocol descriptor: the value the control's
        kind sends when pressed or centred. */
    const auto getDwnValByKi = [] (int kind) noexcept -> juce::uint8
    {
        switch (kind)
        {
            case CtKind::knob:     return 0x40;
            case CtKind::jogWheel: return 0x40;
            case CtKind::fader:    return 0x00;
            default:               return 0x7f;
        }
    };

    /** An integer property of a control node as a payload byte; a missing node or
        property reads as 0, and only the low eight bits travel. */
    juce::uint8 byteOf (const juce::ValueTree& control, const juce::Identifier& property)
    {
        return (juce::uint8) ((int) control.getProperty (property, 0) & 0xff);
    }

    Descriptor mackieDescriptor (const WorkingTables& tables, const CtMap& map, int mode, int id)
    {
        const auto& row = tables.workingRow (mode, id);

        // A button whose value is 0 is switched off: the device gets a note with
        // number 0 on channel 1 whatever its row holds.
        if (controlIsButton (id) && (int) map.getControlById (id).getProperty (Tags::value, 0) == 0)
            return { noteType, MidiStatus::note, 0x00, 0x7f, 0x00, 0x00 };

        // The zoom/direction controls belong to the jog wheel but are switches.
        const auto down = ControlIds::isZoomDirectionPair (id) ? getDwnValByKi (CtKind::button)
                                               : getDwnValByKi (MappingRules::kindForCid (id));

        return { row[0], row[1], row[2], down, 0x00, 0x00 };
    }

    Descriptor huiDescriptor (const WorkingTables& tables, const CtMap& map, int mode, int id)
    {
        // In HUI terms: control changes on channel 1 (type 0B, status B0).
        const auto control = map.getControlById (id);
        const auto v1 = byteOf (control, Tags::v1);
        const auto v2 = byteOf (control, Tags::v2);
        const auto channel = (juce::uint8) (v2 & 0x0f);

        // A V-pot: controller 0x40 + channel.
        const Descriptor vpot { ccType, MidiStatus::cc, (juce::uint8) (0x40 + channel), 0x40, 0x00, 0x00 };

        if (controlIsKnob (id))
            return vpot;

        if (controlIsFader (id))
        {
            // Fader functions 9 to 17 are the pans (and the empty entry): they go out as a
            // V-pot; the others as a fader, controller "value2" (high) and 0x20 + "value2" (low).
            // The fader's functions are the same on every page of the surface.
            const int function = MappingRules::choiceOfValue (tables, mode, CtKind::fader, control.getProperty (Tags::value, 0), SurfacePage());

            if (function > 8)
                return vpot;

            return { ccType, MidiStatus::cc, channel, 0x00, (juce::uint8) (0x20 + channel), 0x00 };
        }

        if (id == ControlIds::jogWheel)
        {
            // The jog wheel's function is fixed: nothing the user edits reaches its pairs.
            const auto pair = MappingRules::pairAt (tables.userHuiJogPairs, 1);
            return { ccType, MidiStatus::cc, 0x0f, 0x0d, 0x2f, pair[1] };
        }

        if (ControlIds::isZoomDirectionPair (id))
        {
            // The zoom/direction pairs live in one working table for both HUI modes.
            const auto pair = MappingRules::pairAt (tables.userHuiButtonPairs, ControlIds::rowOf (id));
            return { ccType, MidiStatus::cc, 0x0f, pair[0], 0x2f, pair[1] };
        }

        // A switch: zone (controller 0x0F) and port (controller 0x2F).
        return { ccType, MidiStatus::cc, 0x0f, v1, 0x2f, v2 };
    }
}

//==============================================================================
int startSize() noexcept
{
    return 9;
}

juce::MidiMessage makeStart (int number, int mode, int triggerMode)
{
    const CtMode ctMode (mode);

    juce::uint8 message[9];
    std::copy (std::begin (startTemplate), std::end (startTemplate), message);

    // SysEx data bytes carry seven bits each.
    message[3] = (juce::uint8) ((number >> 7) & 0x7f);
    message[4] = (juce::uint8) (number & 0x7f);
    message[5] = (juce::uint8) ((triggerMode != 0 ? triggerBit : 0) | ctMode.getProtocol());
    message[6] = (juce::uint8) (ctMode.getStartByte() & 0x7f);

    return juce::MidiMessage (message, startSize());
}

juce::MidiMessage makeEnd()
{
    return juce::MidiMessage::noteOn (15, 127, (juce::uint8) 127);
}

Descriptor descriptorFor (const WorkingTables& tables, const CtMap& map, int id)
{
    const CtMode mode = map.getCtMode();

    return mode.isHui() ? huiDescriptor (tables, map, mode, id)
                        : mackieDescriptor (tables, map, mode, id);
}

} // namespace Messages
