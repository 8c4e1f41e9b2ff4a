/*
 * Sets the tooltips of the panel's selectors and command buttons from the current mode.
 * tooltipWithReason reads each component's enabled state at the moment of the call. So describe
 * must run after the mode has enabled or disabled the selectors, and again on every mode change.
 * The reasons it appends are built from the mode's name.
 */
#include "editor/panel/PanelTooltips.h"

#include "editor/panel/ContentComponent.h"
#include "model/MappingModel.h"

namespace
{
    /** The tooltip, and why the component is disabled when it is. */
    void tooltipWithReason (juce::SettableTooltipClient& client, juce::Component& component,
                            const juce::String& whatItDoes, const juce::String& whyDisabled)
    {
        // The reason is added only when the component is disabled and one is given: a disabled
        // function box gets its text, a newline, then the fixed-map reason in brackets.
        client.setTooltip (component.isEnabled() || whyDisabled.isEmpty() ? whatItDoes
                                                                         : whatItDoes + "\n(" + whyDisabled + ")");
    }
}

void PanelTooltips::describe (ContentComponent& panel)
{
    const auto mode = panel.getModel().getCurrentMode();
    // Shared by the three selectors that hold a control's message; the mode's name is filled in at
    // this call.
    const auto fixedMap = "The " + mode.getName() + " map is the device's factory map and cannot be changed: "
                          "choose \"User Define\" to edit a map";

    auto& selectors = panel.getModelSelectors();
    auto& attributes = panel.getAttributeSelectors();
    auto& commands = panel.getCommandButtons();

    tooltipWithReason (selectors.protocolBox, selectors.protocolBox, "Control protocol of the User Define mode: MCP or HUI",
                       "Only User Define has a choice: Mackie and Logic Pro speak MCP, Pro Tools speaks HUI");
    // modeBox, triggerModeBox and directionBox take a plain tooltip and never get a reason.
    selectors.modeBox.setTooltip ("Control mode whose map is shown, edited and sent");
    tooltipWithReason (selectors.referencesBox, selectors.referencesBox, "The DAW whose names the message numbers are shown with",
                       mode.isHui() ? "HUI maps name their functions themselves"
                                    : "The " + mode.getName() + " map names its messages itself");
    tooltipWithReason (attributes.typeBox, attributes.typeBox,
                       "Message type (Mackie protocol) or first byte of the HUI pair of the selected control", fixedMap);
    tooltipWithReason (attributes.channelBox, attributes.channelBox,
                       "MIDI channel (Mackie protocol) or second byte of the HUI pair of the selected control", fixedMap);
    tooltipWithReason (attributes.functionBox, attributes.functionBox, "Message number or function of the selected control", fixedMap);
    attributes.triggerModeBox.setTooltip ("How the selected control triggers (test mode, key T)");
    attributes.directionBox.setTooltip ("Direction of the selected control");

    commands.saveButton.setTooltip ("Saves the current map to a file (Ctrl+S)");
    commands.loadButton.setTooltip ("Loads a map from a file (Ctrl+O)");
    commands.sendButton.setTooltip ("Sends the current map to the Dorren Zave (key S)");
    commands.firmwareButton.setTooltip ("Upgrades the Dorren Zave's firmware, step by step (key U)");
    commands.connectButton.setTooltip ("Chooses the MIDI output the map is sent to");
}
