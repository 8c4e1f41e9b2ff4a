/*
 * Draws the editor's buttons, selectors and labels by first drawing them as the V4 look does, then
 * adding a focus ring to buttons and selectors. Button and label text is laid out by FittedText
 * inside an area that textAreaOf computes, and the same area serves for both measuring and
 * drawing. Because textAreaOf and layoutOf are public, other code can ask the same question the
 * drawing answers. drawLabel hands back to the V4 drawing while the label is being edited or when
 * the fitted layout reports that the text does not fit.
 */
#include "editor/look/VexaLookAndFeel.h"

#include "editor/look/FocusRing.h"

namespace
{
    void drawFocusRing (juce::Graphics& g, juce::Component& control)
    {
        // Both conditions must hold: the control itself has the focus, not one of its children,
        // and FocusRing allows a ring on it; if either fails, nothing is drawn.
        if (! control.hasKeyboardFocus (false) || ! FocusRing::isShownOn (control))
            return;

        g.setColour (juce::Colour (VexaLookAndFeel::focusRingColour));
        // The 1-pixel inset keeps the 2-pixel stroke, which is centred on its path, inside the
        // control's bounds instead of being cut at the edge.
        g.drawRoundedRectangle (control.getLocalBounds().toFloat().reduced (1.0f), 4.0f, 2.0f);
    }
}

VexaLookAndFeel::VexaLookAndFeel()
{
    // These set the highlight of selected rows in directory lists, which the file chooser draws
    // through this look.
    setColour (juce::DirectoryContentsDisplayComponent::highlightColourId, juce::Colour (selectedRowColour));
    setColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId, juce::Colours::white);
}

void VexaLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                                            bool isMouseOver, bool isButtonDown)
{
    LookAndFeel_V4::drawButtonBackground (g, button, background, isMouseOver, isButtonDown);
    // The ring is drawn after the background, so it lies on top of it.
    drawFocusRing (g, button);
}

void VexaLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                                    int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    LookAndFeel_V4::drawComboBox (g, width, height, isButtonDown, buttonX, buttonY, buttonW, buttonH, box);
    // As for buttons, the ring goes over whatever the V4 selector has drawn.
    drawFocusRing (g, box);
}

//==============================================================================
juce::Rectangle<float> VexaLookAndFeel::textAreaOf (juce::TextButton& button)
{
    // The V4 background has corners of 6 pixels: 4 pixels each side keep the text off
    // the rounding without giving away the width the framework's own indents do.
    const float vertical = juce::jmin (4.0f, (float) button.getHeight() * 0.15f);
    // Example: a 20-pixel-high button gets min(4, 3) = 3 pixels off top and bottom; a 40-pixel one
    // gets the full 4.
    return button.getLocalBounds().toFloat().reduced (4.0f, vertical);
}

FittedText::Layout VexaLookAndFeel::layoutOf (juce::TextButton& button)
{
    // The font is the one the V4 look picks for the button's height, so fitting starts from the
    // size the framework would have drawn.
    return FittedText::fit (button.getButtonText(), getTextButtonFont (button, button.getHeight()), textAreaOf (button));
}

void VexaLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    // A toggled button takes its on-colour, and a disabled one draws at half alpha, the same rule
    // drawLabel uses.
    g.setColour (button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    // Layout and area are computed again from the button, so they match what layoutOf and
    // textAreaOf give other callers.
    FittedText::draw (g, layoutOf (button), textAreaOf (button), juce::Justification::centred);
}

//==============================================================================
juce::Rectangle<float> VexaLookAndFeel::textAreaOf (juce::Label& label)
{
    // The label's border comes off its local bounds, so text set in its insets stays clear of
    // them.
    return label.getBorderSize().subtractedFrom (label.getLocalBounds()).toFloat();
}

FittedText::Layout VexaLookAndFeel::layoutOf (juce::Label& label)
{
    return FittedText::fit (label.getText(), getLabelFont (label), textAreaOf (label));
}

void VexaLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto layout = layoutOf (label);

    // A text that cannot fit even small (a long file path) keeps the framework's ellipsis.
    if (label.isBeingEdited() || ! layout.fits)
    {
        LookAndFeel_V4::drawLabel (g, label);
        return;
    }

    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    const float alpha = label.isEnabled() ? 1.0f : 0.5f;
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    // The background is filled first and the outline is drawn last, over the text.
    FittedText::draw (g, layout, textAreaOf (label), label.getJustificationType());

    g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    g.drawRect (label.getLocalBounds());
}
