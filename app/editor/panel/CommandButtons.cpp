/*
 * Adds the panel's five command buttons with their texts and places them in one row along its
 * foot; the panel calls addTo once, then layOut on each resize.
 */
#include "editor/panel/CommandButtons.h"

void CommandButtons::addTo (juce::Component& panel, juce::Button::Listener& listener)
{
    const std::pair<CommandButton*, const char*> commands[] = {
        { &saveButton, "Save File" }, { &loadButton, "Load File" }, { &sendButton, "Send Data" },
        { &firmwareButton, "Firmware Upgrade" }, { &connectButton, "Connect" },
    };

    for (auto& [button, text] : commands)
    {
        panel.addAndMakeVisible (*button);
        button->setButtonText (text);
    }

    for (auto& [button, text] : commands)
        button->addListener (&listener);
}

void CommandButtons::layOut (int panelHeight)
{
    constexpr int width = 94, height = 23, gap = 12;
    // With the 676-high panel, y is 646 and each button ends at 669.
    const int y = panelHeight - 30;

    firmwareButton.setBounds (36, y, width, height);
    // Connect at x 250 leaves 120 pixels after Firmware Upgrade; the rest follow at 356, 462 and
    // 568.
    connectButton.setBounds (36 + width + 120, y, width, height);
    sendButton.setBounds (connectButton.getX() + width + gap, y, width, height);
    loadButton.setBounds (sendButton.getX() + width + gap, y, width, height);
    saveButton.setBounds (loadButton.getX() + width + gap, y, width, height);
}
