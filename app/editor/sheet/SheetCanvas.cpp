#include "editor/sheet/SheetCanvas.h"

#include <functional>

namespace
{
    /** The top of an "l" above the baseline, in em: a line's glyphs lie within 0.76 em
        above and 0.24 em below it. */
    constexpr float ascentPerEm = 0.76f;

    struct Layout
    {
        juce::StringArray lines;
        float size = 0.0f;
    };

    /** The ways to break the text into two lines: at a space (which goes), or after a
        slash or a colon (which stays on the first line). */
    std::vector<juce::StringArray> twoLineBreaks (const juce::String& text)
    {
        std::vector<juce::StringArray> breaks;

        for (int i = 1; i < text.length() - 1; ++i)
        {
            if (text[i] == ' ')
                breaks.push_back ({ text.substring (0, i).trimEnd(), text.substring (i + 1).trimStart() });
            else if ((text[i - 1] == '/' || text[i - 1] == ':') && text[i] != ' ')
                breaks.push_back ({ text.substring (0, i), text.substring (i) });
        }

        return breaks;
    }

    float blockHeight (int lines, float size)
    {
        return (SheetCanvas::inkHeightPerEm + (float) (lines - 1) * SheetCanvas::lineSpacingPerEm) * size;
    }
}

float SheetCanvas::fittedWidth (const juce::String& text, const TextStyle& style, float height)
{
    float narrowest = widthOf (text, style.size, style.bold);

    if (style.maxLines > 1 && height >= blockHeight (2, style.size))
        for (const auto& lines : twoLineBreaks (text))
            narrowest = juce::jmin (narrowest, juce::jmax (widthOf (lines[0], style.size, style.bold), widthOf (lines[1], style.size, style.bold)));

    return narrowest;
}

namespace
{
    /** The width of a line at a size, in the canvas's font and weight. */
    using LineWidth = std::function<float (const juce::String&, float)>;

    /** The largest size, up to the style's, at which the lines fit the box. */
    float sizeToFit (const juce::StringArray& lines, juce::Rectangle<float> box, float styleSize, const LineWidth& widthAt)
    {
        float widest = 0.0f;
        for (const auto& line : lines)
            widest = juce::jmax (widest, widthAt (line, styleSize));

        const float byWidth = widest > 0.0f ? styleSize * box.getWidth() / widest : styleSize;
        const float byHeight = box.getHeight() / blockHeight (lines.size(), 1.0f);
        return juce::jmin (styleSize, byWidth, byHeight);
    }

    /** One line, or two where one would be too small or clearly smaller; never below
        7 points. */
    Layout chooseLayout (const juce::String& text, juce::Rectangle<float> box, float styleSize, int maxLines, const LineWidth& widthAt)
    {
        const Layout oneLine { juce::StringArray (text), sizeToFit (juce::StringArray (text), box, styleSize, widthAt) };
        auto best = oneLine;

        if (maxLines > 1 && oneLine.size < styleSize)
        {
            Layout twoLines;
            for (const auto& lines : twoLineBreaks (text))
                if (const float size = sizeToFit (lines, box, styleSize, widthAt); size > twoLines.size)
                    twoLines = { lines, size };

            if (twoLines.size > oneLine.size * 1.1f || (oneLine.size < SheetCanvas::minimumTextSize && twoLines.size > oneLine.size))
                best = twoLines;
        }

        best.size = juce::jmax (best.size, SheetCanvas::minimumTextSize);
        return best;
    }

    /** Glyph advances do not quite scale with the size (they are rounded): shrinks the
        layout until its widest line fits the width, or reaches 7 points. */
    void shrinkUntilItFits (Layout& layout, float width, const LineWidth& widthAt)
    {
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            float widest = 0.0f;
            for (const auto& line : layout.lines)
                widest = juce::jmax (widest, widthAt (line, layout.size));

            if (widest <= width || layout.size <= SheetCanvas::minimumTextSize)
                break;

            layout.size = juce::jmax (SheetCanvas::minimumTextSize, layout.size * width / widest * 0.999f);
        }
    }
}

void SheetCanvas::drawText (const juce::String& text, juce::Rectangle<float> box, const TextStyle& style)
{
    if (text.isEmpty())
        return;

    const LineWidth widthAt = [&] (const juce::String& line, float size) { return widthOf (line, size, style.bold); };
    auto best = chooseLayout (text, box, style.size, style.maxLines, widthAt);
    shrinkUntilItFits (best, box.getWidth(), widthAt);

    const float lineSpacing = lineSpacingPerEm * best.size;
    float baseline = box.getCentreY() - blockHeight (best.lines.size(), best.size) / 2.0f + ascentPerEm * best.size;

    for (const auto& line : best.lines)
    {
        const float width = widthOf (line, best.size, style.bold);
        float x = box.getX();

        if (style.justification.testFlags (juce::Justification::horizontallyCentred))
            x = box.getCentreX() - width / 2.0f;
        else if (style.justification.testFlags (juce::Justification::right))
            x = box.getRight() - width;

        drawTextAt (line, { x, baseline }, best.size, style.bold, style.colour, box);
        baseline += lineSpacing;
    }
}
