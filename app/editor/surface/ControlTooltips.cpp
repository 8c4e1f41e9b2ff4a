/*
 * Builds the tooltip text for surface controls as lines joined by newlines: a control's name, what
 * it sends, and in modes other than HUI the label it shows. whatItSends chooses by mode,
 * describing HUI controls by function label, zone and port, and other modes by their MIDI message
 * through mackieMessage. Disabled controls get a name line followed by a reason chosen by whether
 * the id is in ControlIds::mapped.
 */
#include "editor/surface/ControlTooltips.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include "editor/surface/SurfaceSlots.h"
#include "mapping/ControlNames.h"
#include "model/MappingModel.h"

namespace
{
    juce::String tooltipHexByte (int byte)
    {
        // Only the low byte is shown, padded to two digits: 5 gives 0x05 and 300 gives 0x2c.
        return "0x" + juce::String::toHexString (byte & 0xff).paddedLeft ('0', 2);
    }

    juce::String mackieMessage (const ControlTooltips::Message& m)
    {
        const auto channel = ", channel " + juce::String (m.channel);

        switch (m.type.getType())
        {
            case CtType::note:
                // Octaves numbered as the surface's note names do: note 60 is C4.
                return "Note " + juce::String (m.number) + " ("
                       + juce::MidiMessage::getMidiNoteName (m.number, true, true, 4) + ")" + channel;
            case CtType::cc:     return "Control change " + juce::String (m.number) + channel;
            case CtType::pitch:  return "Pitch bend" + channel;
            // Any message type other than note, control change or pitch bend is described as
            // sending nothing.
            default:             return "Sends nothing";
        }
    }
}

juce::String ControlTooltips::whatItSends (CtMode mode, const Message& message, const juce::String& label)
{
    // An empty label reads as (none), so the function part is never blank.
    if (mode.isHui())
        return "HUI function " + (label.isNotEmpty() ? label : juce::String ("(none)"))
               + ", zone " + tooltipHexByte (message.value1) + ", port " + tooltipHexByte (message.value2);

    return mackieMessage (message);
}

juce::String ControlTooltips::forControl (CtMode mode, int controlId, const Message& message, const juce::String& label)
{
    juce::StringArray lines (ControlNames::nameOf (controlId));
    lines.add (whatItSends (mode, message, label));

    // A HUI tooltip already names the label in its function line, so only other modes add it.
    if (label.isNotEmpty() && ! mode.isHui())
        lines.add ("Shown as: " + label.trim());

    // Drops an empty control name so the text never starts with a blank line.
    lines.removeEmptyStrings();
    return lines.joinIntoString ("\n");
}

juce::String ControlTooltips::forLayerButton (int layer)
{
    return "Layer button " + juce::String (layer) + "\nShows the eight channel buttons of layer " + juce::String (layer);
}

juce::String ControlTooltips::forBankButton()
{
    return "Bank button\nSwitches the four knobs and the buttons below them between 1-4 and 5-8";
}

juce::String ControlTooltips::forZoomDirectionButton (int index)
{
    return "Zoom/direction button " + juce::String (index)
           + "\nShows its pair on the jog wheel's halves; click again for the jog wheel";
}

juce::String ControlTooltips::whyDisabled (int controlId)
{
    if (ControlIds::mapped.contains (controlId))
        return "Not editable here: this button moves the DAW's channels and banks, and keeps its factory message in every mode";

    return "Works on the device itself: it sends nothing that could be mapped";
}

juce::String ControlTooltips::forDisabledControl (int controlId, const juce::String& buttonText, const juce::String& description)
{
    // Controls in the mapped set use the caller's description as their first line; the lock gets a
    // fixed name, and any other control uses its button text.
    if (ControlIds::mapped.contains (controlId))
        return description + "\n" + whyDisabled (controlId);

    if (controlId == ControlIds::lock)
        return "Lock button\n" + whyDisabled (controlId);

    return buttonText + " button\n" + whyDisabled (controlId);
}
