#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where a mapping sheet is drawn: a page measured in millimetres, with the few shapes
    the sheet needs. One sheet layout draws onto the framework's software renderer (the
    PNG) and onto cairo (the PDF) through this, so the two files show the same page.

    Text is placed on one line; a text wider than its box is set smaller, down to half
    its size, so that a long label stays whole on paper rather than being cut. */
class SheetCanvas
{
public:
    virtual ~SheetCanvas() = default;

    struct TextStyle
    {
        float size = 3.0f;   // the font's em size in millimetres
        bool bold = false;
        juce::Justification justification = juce::Justification::centred;
        juce::Colour colour = juce::Colours::black;
    };

    virtual void fillRoundedRectangle (juce::Rectangle<float> area, float cornerSize, juce::Colour colour) = 0;
    virtual void strokeRoundedRectangle (juce::Rectangle<float> area, float cornerSize, float thickness, juce::Colour colour) = 0;
    virtual void drawLine (juce::Line<float> line, float thickness, juce::Colour colour) = 0;

    /** The text on one line in the box: centred vertically, placed horizontally by the
        style's justification (left, right or centred), shrunk to fit the box's width. */
    void drawText (const juce::String& text, juce::Rectangle<float> box, const TextStyle& style);

protected:
    /** The width of the text set in the font of the size. */
    virtual float widthOf (const juce::String& text, float size, bool bold) = 0;
    /** Sets the text with its baseline starting at the point. */
    virtual void drawTextAt (const juce::String& text, juce::Point<float> baselineStart, float size, bool bold, juce::Colour colour) = 0;
};
