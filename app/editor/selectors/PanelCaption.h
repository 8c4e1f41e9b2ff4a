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

    /** Adds a caption and its selector to the panel, shown or hidden, the panel hearing
        the selector's changes. */
    inline void addWithSelector (juce::Component& panel, juce::Label& caption, const juce::String& text,
                                 juce::ComboBox& selector, juce::ComboBox::Listener& listener, bool shown)
    {
        panel.addChildComponent (caption);
        setUp (caption, text);
        panel.addChildComponent (selector);
        selector.addListener (&listener);
        caption.setVisible (shown);
        selector.setVisible (shown);
    }
}
