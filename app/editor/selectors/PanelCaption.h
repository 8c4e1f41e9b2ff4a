#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The captions above the panel's selectors: black, centred over their selector. */
namespace PanelCaption
{
    inline void setUp (juce::Label& caption, const juce::String& text)
    {
        caption.setText (text, juce::dontSendNotification);
        caption.setColour (juce::Label::textColourId, juce::Colours::black);
        caption.setJustificationType (juce::Justification::centred);
    }
}
