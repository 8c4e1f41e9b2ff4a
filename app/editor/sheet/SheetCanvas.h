#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where a mapping sheet is drawn: a page measured in millimetres, with the few shapes
    the sheet needs. One sheet layout draws onto the framework's software renderer (the
    PNG) and onto cairo (the PDF) through this, so the two files show the same page.

    Text is fitted into its box, never cut: at the style's size when it fits on one line,
    else smaller, down to 7 points, or on two lines where the style allows and the box is
    tall enough. Nothing on a sheet is set smaller than 7 points, so it reads on paper. */
class SheetCanvas
{
public:
    virtual ~SheetCanvas() = default;

    /** 7 points in millimetres: the smallest text of a sheet. */
    static constexpr float minimumTextSize = 7.0f * 25.4f / 72.0f;

    /** The part of a font's em size that a line of text's glyphs span at most, from the
        top of an "l" to the bottom of a "|" (DejaVu Sans): the height a line needs. */
    static constexpr float inkHeightPerEm = 1.0f;
    /** The sheet's face, DejaVu Sans, spans 1901 units above the baseline and 483 below
        in an em of 2048: the framework's font height (ascent and descent) for an em size.
        (The framework's "point height" is the ascent, which would set text 8 % larger
        than cairo does for the PDF.) */
    static constexpr float fontHeightPerEm = (1901.0f + 483.0f) / 2048.0f;
    /** Baselines of two lines lie this many em sizes apart. */
    static constexpr float lineSpacingPerEm = 1.1f;

    struct TextStyle
    {
        float size = 3.0f;   // the font's em size in millimetres, 7 points or more
        bool bold = false;
        juce::Justification justification = juce::Justification::centred;
        juce::Colour colour = juce::Colours::black;
        int maxLines = 1;    // 2: may break at a space, or after a slash or a colon
    };

    virtual void fillRoundedRectangle (juce::Rectangle<float> area, float cornerSize, juce::Colour colour) = 0;
    virtual void strokeRoundedRectangle (juce::Rectangle<float> area, float cornerSize, float thickness, juce::Colour colour) = 0;
    virtual void drawLine (juce::Line<float> line, float thickness, juce::Colour colour) = 0;

    /** The text in the box, its lines as a block centred vertically, each placed
        horizontally by the style's justification (left, right or centred). A text that
        fits nowhere even at 7 points is set at 7 points on one line and spills over: the
        sheet's layout gives every text room, and its tests hold it to that. */
    void drawText (const juce::String& text, juce::Rectangle<float> box, const TextStyle& style);

    /** The width of the text on one line at the style's size. */
    float textWidth (const juce::String& text, const TextStyle& style)   { return widthOf (text, style.size, style.bold); }
    /** The narrowest box of the height that holds the text at the style's size: on one
        line, or on two where the style and the height allow. */
    float fittedWidth (const juce::String& text, const TextStyle& style, float height);

protected:
    /** The width of the text set in the font of the size. */
    virtual float widthOf (const juce::String& text, float size, bool bold) = 0;
    /** Sets one line of text with its baseline starting at the point; the box is the
        one the text was fitted into (for a canvas that checks the fit). */
    virtual void drawTextAt (const juce::String& line, juce::Point<float> baselineStart, float size, bool bold,
                             juce::Colour colour, juce::Rectangle<float> box) = 0;
};
