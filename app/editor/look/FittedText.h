#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Fits a short text into a box without cutting it: at the font's own size when it
    fits, else condensed, then on two lines, then at smaller sizes down to a readable
    minimum. Labels of the surface come from fixed tables and cannot be shortened, so
    the drawing gives way instead of the text. */
namespace FittedText
{
    /** The narrowest the glyphs are squeezed, and the smallest height a text is set at. */
    constexpr float minHorizontalScale = 0.7f;
    constexpr float minFontHeight = 9.0f;

    struct Layout
    {
        juce::Font font;             // with its horizontal scale
        juce::StringArray lines;     // one or two; joined, they give the text back
        bool fits = false;           // false: even the smallest layout spills over

        float lineHeight() const     { return font.getHeight(); }
    };

    /** The width of a line in a font, horizontal scale included, from the font's metrics. */
    float widthOf (const juce::Font& font, const juce::String& line);

    /** The largest layout of the text that fits the area. */
    Layout fit (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area);

    /** Draws the layout's lines in the area, as a block centred vertically, each line
        placed horizontally by the justification; never with an ellipsis. */
    void draw (juce::Graphics& g, const Layout& layout, juce::Rectangle<float> area, juce::Justification justification);
}
