#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/selectors/Selectors.h"

/** The panel's five command buttons along its foot: "Firmware Upgrade", "Connect",
    "Send Data", "Load File" and "Save File". The panel places them and does what they
    say when it hears their clicks. */
class CommandButtons
{
public:
    CommandButtons() = default;

    /** Adds the buttons to the panel with their texts; the panel hears their clicks. */
    void addTo (juce::Component& panel, juce::Button::Listener& listener);

    /** Their places along the panel's foot, left to right: Firmware Upgrade, then a gap,
        Connect, Send Data, Load File and Save File. */
    void layOut (int panelHeight);

    CommandButton saveButton, loadButton, sendButton, firmwareButton, connectButton;

private:
    JUCE_DECLARE_NON_COPYABLE (CommandButtons)
};
