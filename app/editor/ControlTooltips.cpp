#include "editor/ControlTooltips.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include "editor/ContentComponent.h"
#include "mapping/ControlNames.h"

namespace
{
    juce::String hexByte (int byte)
    {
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
            default:             return "Sends nothing";
        }
    }
}

juce::String ControlTooltips::forControl (CtMode mode, int controlId, const Message& message, const juce::String& label)
{
    juce::StringArray lines (ControlNames::nameOf (controlId));

    if (mode.isHui())
        lines.add ("HUI function " + (label.isNotEmpty() ? label : juce::String ("(none)"))
                   + ", zone " + hexByte (message.value1) + ", port " + hexByte (message.value2));
    else
        lines.add (mackieMessage (message));

    if (label.isNotEmpty() && ! mode.isHui())
        lines.add ("Shown as: " + label.trim());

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

void ControlTooltips::describePanel (ContentComponent& panel)
{
    panel.getPtclBox().setTooltip ("Control protocol of the User Define mode: MCP or HUI");
    panel.getModeBox().setTooltip ("Control mode whose map is shown, edited and sent");
    panel.getTypeBox().setTooltip ("Message type (Mackie protocol) or first byte of the HUI pair of the selected control");
    panel.getChanBox().setTooltip ("MIDI channel (Mackie protocol) or second byte of the HUI pair of the selected control");
    panel.getFuncBox().setTooltip ("Message number or function of the selected control");
    panel.getTriggerModeBox().setTooltip ("How the selected control triggers (test mode, key T)");
    panel.getDirectionBox().setTooltip ("Direction of the selected control");

    panel.getSaveButton().setTooltip ("Saves the current map to a file (Ctrl+S)");
    panel.getLoadButton().setTooltip ("Loads a map from a file (Ctrl+O)");
    panel.getSendButton().setTooltip ("Sends the current map to the Dorren Zave (key S)");
    panel.getFirmwareButton().setTooltip ("Upgrades the Dorren Zave's firmware, step by step (key U)");
    panel.getConnectButton().setTooltip ("Chooses the MIDI output the map is sent to");
}
