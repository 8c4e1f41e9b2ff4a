/*
 * Builds the tooltip texts of the editor. Per-control texts join the control's name, what it sends
 * and, for Mackie-protocol modes, the label it is shown with, with empty lines dropped. Disabled
 * controls get a reason chosen by whether their id is among the mapped ones. describePanel reads
 * the current mode once and sets the tooltips of the panel's selectors and command buttons. A
 * selector that is disabled at that moment gets its reason appended. The texts are fixed when set,
 * so a later change of mode or enabled state shows only after describePanel runs again.
 */
#include "editor/ControlTooltips.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include "editor/ContentComponent.h"
#include "editor/SurfaceSlots.h"
#include "mapping/ControlNames.h"
#include "model/This.h"

namespace
{
    juce::String tooltipHexByte (int byte)
    {
        // Only the low byte is kept and padded to two lowercase digits: 5 gives "0x05", 0x1ff
        // gives "0xff".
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
            // Any other message type is reported as sending nothing.
            default:             return "Sends nothing";
        }
    }
}

juce::String ControlTooltips::whatItSends (CtMode mode, const Message& message, const juce::String& label)
{
    // In HUI modes the label stands for the function, and the two values are shown as zone and
    // port: value1 12 and value2 3 give "zone 0x0c, port 0x03".
    if (mode.isHui())
        return "HUI function " + (label.isNotEmpty() ? label : juce::String ("(none)"))
               + ", zone " + tooltipHexByte (message.value1) + ", port " + tooltipHexByte (message.value2);

    return mackieMessage (message);
}

juce::String ControlTooltips::forControl (CtMode mode, int controlId, const Message& message, const juce::String& label)
{
    // The name line may be empty; it is dropped below rather than left as a blank first line.
    juce::StringArray lines (ControlNames::nameOf (controlId));
    lines.add (whatItSends (mode, message, label));

    // HUI text already carries the label as its function, so "Shown as" is added only for the
    // Mackie protocol.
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

juce::String ControlTooltips::whyDisabled (int controlId)
{
    // Mapped ids that reach here are editable elsewhere but fixed in this view; every other id is
    // treated as a control acting on the device alone.
    if (ControlIds::mapped.contains (controlId))
        return "Not editable here: this button moves the DAW's channels and banks, and keeps its factory message in every mode";

    return "Works on the device itself: it sends nothing that could be mapped";
}

juce::String ControlTooltips::forDisabledControl (int controlId, const juce::String& buttonText, const juce::String& description)
{
    // A mapped control starts with its description; others start with the button's text, except
    // the lock button, which is always named "Lock button".
    if (ControlIds::mapped.contains (controlId))
        return description + "\n" + whyDisabled (controlId);

    if (controlId == ControlIds::lock)
        return "Lock button\n" + whyDisabled (controlId);

    return buttonText + " button\n" + whyDisabled (controlId);
}

namespace
{
    /** The tooltip, and why the component is disabled when it is. */
    void describe (juce::SettableTooltipClient& client, juce::Component& component,
                   const juce::String& whatItDoes, const juce::String& whyDisabled)
    {
        // The reason is appended on its own line in parentheses only while the component is
        // disabled and a reason exists; enabled components keep the plain text.
        client.setTooltip (component.isEnabled() || whyDisabled.isEmpty() ? whatItDoes
                                                                         : whatItDoes + "\n(" + whyDisabled + ")");
    }
}

void ControlTooltips::describePanel (ContentComponent& panel)
{
    // The mode is read once here, so the reasons below name the mode current at this call.
    const auto mode = panel.getModel().getCurrentCtMode();
    const auto fixedMap = "The " + mode.getName() + " map is the device's factory map and cannot be changed: "
                          "choose \"User Define\" to edit a map";

    auto& selectors = panel.getModelSelectors();
    auto& attributes = panel.getAttributeSelectors();
    auto& commands = panel.getCommandButtons();

    describe (selectors.protocolBox, selectors.protocolBox, "Control protocol of the User Define mode: MCP or HUI",
              "Only User Define has a choice: Mackie and Logic Pro speak MCP, Pro Tools speaks HUI");
    selectors.modeBox.setTooltip ("Control mode whose map is shown, edited and sent");
    describe (selectors.referencesBox, selectors.referencesBox, "The DAW whose names the message numbers are shown with",
              mode.isHui() ? "HUI maps name their functions themselves"
                           : "The " + mode.getName() + " map names its messages itself");
    describe (attributes.typeBox, attributes.typeBox,
              "Message type (Mackie protocol) or first byte of the HUI pair of the selected control", fixedMap);
    describe (attributes.channelBox, attributes.channelBox,
              "MIDI channel (Mackie protocol) or second byte of the HUI pair of the selected control", fixedMap);
    describe (attributes.functionBox, attributes.functionBox, "Message number or function of the selected control", fixedMap);
    attributes.triggerModeBox.setTooltip ("How the selected control triggers (test mode, key T)");
    attributes.directionBox.setTooltip ("Direction of the selected control");

    commands.saveButton.setTooltip ("Saves the current map to a file (Ctrl+S)");
    commands.loadButton.setTooltip ("Loads a map from a file (Ctrl+O)");
    commands.sendButton.setTooltip ("Sends the current map to the Dorren Zave (key S)");
    commands.firmwareButton.setTooltip ("Upgrades the Dorren Zave's firmware, step by step (key U)");
    commands.connectButton.setTooltip ("Chooses the MIDI output the map is sent to");
}
