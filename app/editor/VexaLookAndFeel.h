#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/FittedText.h"

/** The editor's look: the framework's V4 look, with every button text and label fitted
    into its box (condensed, then on two lines, then smaller) instead of being cut with an
    ellipsis. The panel sets it on itself, so the surface, its captions, the selectors and
    the command buttons all draw through it. */
class VexaLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VexaLookAndFeel();

    /** Where a text button's text goes, and how it is set there. */
    static juce::Rectangle<float> textAreaOf (juce::TextButton& button);
    FittedText::Layout layoutOf (juce::TextButton& button);

    /** Where a label's text goes (inside its border), and how it is set there. */
    static juce::Rectangle<float> textAreaOf (juce::Label& label);
    FittedText::Layout layoutOf (juce::Label& label);

    /** The ring round a control that has the keyboard focus from Tab: dark blue, which
        stands out from the panel's light grey and from the selectors' dark fill alike. */
    static constexpr juce::uint32 focusRingColour = 0xff0050c8;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background,
                               bool isMouseOver, bool isButtonDown) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOver, bool isButtonDown) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VexaLookAndFeel)
};
