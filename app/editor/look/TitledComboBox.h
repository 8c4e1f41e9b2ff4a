#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A drop-down selector that tells a screen reader what it chooses.

    The framework's own selector gives its chosen entry as its title as well as its value,
    so a screen reader would read "1) MCP" twice and never "Control Protocol". Here the
    title is the text of the caption shown above it (readTitleFrom), else the component's
    title; the value the entry shown, or the text shown when there is none; the
    description and the help the component's description and tooltip. It opens like the
    framework's: press and the menu action show the list. */
class TitledComboBox : public juce::ComboBox
{
public:
    using juce::ComboBox::ComboBox;

    /** The caption whose text, whatever it says at the time, is the selector's title for
        screen readers; not owned, it must outlive the selector's use. */
    void readTitleFrom (const juce::Label& caption) noexcept   { titleCaption = &caption; }

    /** The title a screen reader reads. */
    juce::String getAccessibleTitle() const;
    /** What the selector shows: the chosen entry, else the text for no choice. */
    juce::String getShownText() const;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    const juce::Label* titleCaption = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TitledComboBox)
};
