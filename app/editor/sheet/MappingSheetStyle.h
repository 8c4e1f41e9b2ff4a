#pragma once

#include "editor/sheet/SheetCanvas.h"

/** The colours, sizes and measures a mapping sheet shares between its parts, in
    millimetres on an A4 landscape page. */
namespace MappingSheetStyle
{
    using Area = juce::Rectangle<float>;
    using Style = SheetCanvas::TextStyle;

    inline const juce::Colour ink (0xff202020), quiet (0xff606060), rule (0xffa8a8a8), headerFill (0xffe4e4e4);
    inline const juce::Colour bodyFill (0xffc8c8c8), bodyEdge (0xffbbbbbb);

    /** The small print of the sheet: 7 points. */
    constexpr float smallSize = SheetCanvas::minimumTextSize;

    inline Style style (float size, bool bold = false, juce::Colour colour = ink,
                        juce::Justification justification = juce::Justification::centred, int maxLines = 1)
    {
        return { size, bold, justification, colour, maxLines };
    }
}
