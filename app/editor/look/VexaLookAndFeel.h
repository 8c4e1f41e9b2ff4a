#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/look/FittedText.h"

/** The editor's look: the framework's V4 look, with every button text and label fitted
    into its box (condensed, then on two lines, then smaller) instead of being cut with an
    ellipsis. The panel sets it on itself, so the surface, its captions, the selectors and
    the command buttons all draw through it; the program makes it the default, so that
    its dialogs and the upgrade wizard get the readable colours and icons of
    VexaLookAndFeelDialogs.cpp. */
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

    //==============================================================================
    // Dialogs (VexaLookAndFeelDialogs.cpp)

    /** The close cross of a window's own title bar: a light red that reads on the dark bar. */
    static constexpr juce::uint32 closeCrossColour = 0xffff7070;
    /** The selected row of the file chooser, with white text on it. */
    static constexpr juce::uint32 selectedRowColour = 0xff1d5f8a;

    /** Where an alert box draws its icon: inside the box, clear of its rounded corner. */
    static juce::Rectangle<int> alertIconArea (juce::Rectangle<int> box);

    juce::Button* createDocumentWindowButton (int buttonType) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;
    /** The percentage in black or white, whichever reads on the part of the bar behind it. */
    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height, double progress, const juce::String& text) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VexaLookAndFeel)
};
