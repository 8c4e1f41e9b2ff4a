/*
 * Turns raw MIDI bytes into a Decoded kind, channel, number and value, and turns a Decoded message
 * into text by the map's mode and reference. decode() never reads past size. meaningOf() names
 * notes through noteText() and control changes through controllerText(). In HUI modes
 * controllerText() names the zone, port, fader, V-pot and jog controllers before it falls back to
 * the controller name table.
 */
#include "monitor/MessageDecoding.h"
#include "mapping/MappingRules.h"

namespace MessageDecoding
{

Decoded decode (const juce::uint8* b, int size) noexcept
{
    Decoded d;

    // Empty input gives the default: kind other, channel 0.
    if (size <= 0)
        return d;

    if (b[0] == 0xf0)
    {
        d.kind = Kind::sysEx;
        d.value = size;
        return d;
    }

    const int type = b[0] & 0xf0;
    d.channel = (b[0] & 0x0f) + 1;

    // Program change (0xC0) and channel pressure (0xD0) carry one data byte. Any other message
    // shorter than three bytes stays other, so the cases below that read b[2] always have it.
    if (size < 3 && type != 0xc0 && type != 0xd0)
    {
        d.kind = Kind::other;
        return d;
    }

    switch (type)
    {
        // A Note On with velocity 0 becomes Note Off. Pitch bend joins two 7-bit bytes, low first:
        // bytes E0 00 40 give 0 | (0x40 << 7) = 8192.
        case 0x90: d.kind = b[2] == 0 ? Kind::noteOff : Kind::noteOn; d.number = b[1]; d.value = b[2]; break;
        case 0x80: d.kind = Kind::noteOff; d.number = b[1]; d.value = b[2]; break;
        case 0xb0: d.kind = Kind::controlChange; d.number = b[1]; d.value = b[2]; break;
        case 0xe0: d.kind = Kind::pitchBend; d.value = b[1] | (b[2] << 7); break;
        default:   d.kind = Kind::other; d.number = size > 1 ? b[1] : 0; d.value = size > 2 ? b[2] : 0; break;
    }

    return d;
}

juce::String huiFunctionOf (int zone, int port)
{
    // A button's functions are the same on every page of the surface.
    const int index = MappingRules::huiFunctionIndexOfPair (CtKind::button, zone, huiPressedBit | (port & 0x0f));
    return index < 0 ? juce::String() : juce::String (MappingRules::userHuiFunctionName (CtMode::usrdefHui, CtKind::button, index, SurfacePage())).trim();
}

namespace
{
    juce::String noteText (CtMode mode, CtRefs refs, int note)
    {
        auto text = juce::String (MappingRules::textAt (MappingRules::NOTE, note)).trim();
        // The Mackie-protocol modes give notes the DAW function of the reference.
        if (mode.isMackieProtocol())
        {
            const auto function = juce::String (MappingRules::noteFunctionName (refs, note)).trim();
            // The function is appended only when it exists and differs from the note name, so no
            // name is repeated.
            if (function.isNotEmpty() && function != text)
                text << " " << function;
        }
        return text;
    }

    juce::String controllerText (CtMode mode, int controller, int value, int huiZone)
    {
        if (mode.isHui() && controller == huiZoneController)
            return juce::String (controller) + " HUI zone, value " + juce::String (value);

        if (mode.isHui() && controller == huiPortController)
        {
            const int port = value & 0x0f;
            juce::String text = juce::String (controller) + " HUI port " + juce::String (port)
                              + ((value & huiPressedBit) != 0 ? " pressed" : " released");

            // A huiZone below 0 means no zone message came before this port message in the stream,
            // so no function can be named.
            if (huiZone >= 0)
            {
                const auto function = huiFunctionOf (huiZone, port);
                text << " (zone " << huiZone << (function.isNotEmpty() ? ": " + function : juce::String()) << ")";
            }
            return text;
        }

        if (mode.isHui())
        {
            // The HUI controllers of faders, V-pots and the jog wheel, by channel strip.
            juce::String what;
            // Example: controller 0x21 gives 33 - 32 + 1, which reads "33 HUI fader 2 low";
            // controller 0x43 gives V-pot 4.
            if (inRange (controller, 0x00, 0x07))        what = "HUI fader " + juce::String (controller + 1) + " high";
            else if (inRange (controller, 0x20, 0x27))   what = "HUI fader " + juce::String (controller - 0x20 + 1) + " low";
            else if (inRange (controller, 0x40, 0x47))   what = "HUI V-pot " + juce::String (controller - 0x40 + 1);
            else if (controller == 0x0d)                 what = "HUI jog wheel";

            if (what.isNotEmpty())
                return juce::String (controller) + " " + what + ", value " + juce::String (value);
        }

        // Controllers not named above, and every controller outside HUI, take their name from the
        // CC table; an empty or "--" name is left out.
        auto name = juce::String (MappingRules::textAt (MappingRules::CC, controller)).trim();
        return juce::String (controller) + (name.isNotEmpty() && name != "--" ? " " + name : juce::String())
             + ", value " + juce::String (value);
    }
}

juce::String meaningOf (const Decoded& m, CtMode mode, CtRefs refs, int huiZone)
{
    const auto channel = ", channel " + juce::String (m.channel) + ", ";

    switch (m.kind)
    {
        case Kind::noteOn:        return "Note On" + channel + juce::String (m.number) + " " + noteText (mode, refs, m.number) + ", velocity " + juce::String (m.value);
        case Kind::noteOff:       return "Note Off" + channel + juce::String (m.number) + " " + noteText (mode, refs, m.number) + ", velocity " + juce::String (m.value);
        case Kind::controlChange: return "Control Change" + channel + controllerText (mode, m.number, m.value, huiZone);
        // Pitch bend has no number, so the trailing ", " of the channel part is dropped: "Pitch
        // Bend, channel 3, value 8192".
        case Kind::pitchBend:     return "Pitch Bend" + channel.dropLastCharacters (2) + ", value " + juce::String (m.value);
        case Kind::sysEx:         return "SysEx, " + juce::String (m.value) + " bytes";
        case Kind::other:         break;
    }

    return "Other message";
}

juce::String hexOf (const juce::uint8* bytes, int size)
{
    return juce::String::toHexString (bytes, size, 1).toUpperCase();
}

} // namespace MessageDecoding
