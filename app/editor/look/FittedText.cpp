#include "editor/look/FittedText.h"

namespace
{
    /** Room for the rounding of glyph positions when the text is drawn. */
    constexpr float widthSlack = 0.5f;
    constexpr float heightStep = 0.5f;

    struct Split { juce::String first, second; float widest = 0; };

    /** The split into two lines whose wider line is narrowest: at a space where the text
        has one (the space is dropped), else between any two characters. */
    Split bestSplit (const juce::String& text, const juce::Font& font)
    {
        Split best;
        best.widest = std::numeric_limits<float>::max();
        const bool hasSpace = text.trim().containsChar (' ');

        for (int i = 1; i < text.length(); ++i)
        {
            if (hasSpace && text[i] != ' ')
                continue;

            const auto first = text.substring (0, i).trimEnd();
            const auto second = text.substring (i).trimStart();

            if (first.isEmpty() || second.isEmpty())
                continue;

            const float widest = juce::jmax (FittedText::widthOf (font, first), FittedText::widthOf (font, second));

            if (widest < best.widest)
                best = { first, second, widest };
        }

        return best;
    }

    /** The font condensed just enough for lines this wide, if no further than allowed. */
    std::optional<juce::Font> condensedFor (const juce::Font& font, float widest, float available)
    {
        if (widest <= available)
            return font;

        const float scale = available / widest;

        if (scale < FittedText::minHorizontalScale)
            return std::nullopt;

        return font.withHorizontalScale (font.getHorizontalScale() * scale);
    }
}

float FittedText::widthOf (const juce::Font& font, const juce::String& line)
{
    return font.getStringWidthFloat (line);
}

FittedText::Layout FittedText::fit (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area)
{
    const float available = area.getWidth() - widthSlack;
    const float startHeight = juce::jmax (minFontHeight, font.getHeight());
    juce::Font base (font);

    for (float height = startHeight; height >= minFontHeight; height -= heightStep)
    {
        base = font.withHeight (height);

        // One line, condensed if need be ...
        if (height <= area.getHeight())
            if (auto condensed = condensedFor (base, widthOf (base, text), available))
                return { *condensed, juce::StringArray (text), true };

        // ... then two lines at this height, before a smaller one.
        if (2.0f * height <= area.getHeight() && text.length() > 1)
        {
            const auto split = bestSplit (text, base);

            if (split.first.isNotEmpty())
                if (auto condensed = condensedFor (base, split.widest, available))
                    return { *condensed, juce::StringArray (split.first, split.second), true };
        }
    }

    // Nothing fits: the smallest, most condensed single line, drawn whole all the same.
    return { base.withHorizontalScale (base.getHorizontalScale() * minHorizontalScale), juce::StringArray (text), false };
}

void FittedText::draw (juce::Graphics& g, const Layout& layout, juce::Rectangle<float> area, juce::Justification justification)
{
    g.setFont (layout.font);

    const float blockHeight = layout.lineHeight() * (float) layout.lines.size();
    auto line = area.withSizeKeepingCentre (area.getWidth(), blockHeight).withHeight (layout.lineHeight());
    const auto horizontal = juce::Justification (justification.getOnlyHorizontalFlags() | juce::Justification::verticallyCentred);

    for (const auto& text : layout.lines)
    {
        g.drawText (text, line, horizontal, false);
        line.translate (0.0f, layout.lineHeight());
    }
}
