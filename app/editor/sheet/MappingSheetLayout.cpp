// Where things sit on a mapping sheet, in millimetres on an A4 landscape page. The
// content stays inside 279.4 x 210 mm (the part A4 shares with Letter) less a margin.
// Every text has a box that holds it at 7 points or more.

#include "editor/sheet/MappingSheet.h"
#include "editor/sheet/MappingSheetStyle.h"

#include "mapping/ControlNames.h"

#include <VexaVersion.h>

using namespace MappingSheetStyle;

namespace
{
    constexpr float margin = 10.0f;
    constexpr float sharedWidth = 279.4f;   // Letter's width; A4's height is the shorter one

    constexpr float captionHeight = 4.8f, headerRowHeight = 4.4f, footerHeight = 3.2f;

    /** A cell's lines, top to bottom: the control's id (and name where it fits), its
        label, its message type and channel, its number and function. */
    struct CellLines
    {
        static constexpr float padding = 0.35f, small = 2.65f, label = 3.2f;
        static constexpr float height = 2.0f * padding + 3.0f * small + label;
    };

    const Style captionStyle = style (3.6f, true, ink, juce::Justification::left);
    const Style headerStyle = style (2.7f, true, ink, juce::Justification::centred, 2);

    /** A table of labelled cells: rows of cells after one header column. */
    struct Table
    {
        Area area;
        float headerWidth, rowHeight;
        int columns;

        Area row (int r) const        { return { area.getX(), area.getY() + (float) r * rowHeight, area.getWidth(), rowHeight }; }
        float cellWidth() const       { return (area.getWidth() - headerWidth) / (float) columns; }
        Area header (int r) const     { return row (r).withWidth (headerWidth); }
        Area cell (int r, int c) const
        {
            return { area.getX() + headerWidth + (float) c * cellWidth(), row (r).getY(), cellWidth(), rowHeight };
        }
    };

    void drawCaption (SheetCanvas& canvas, Area area, const juce::String& text)
    {
        canvas.drawText (text, area, captionStyle);
    }

    void drawHeader (SheetCanvas& canvas, Area area, const juce::String& text)
    {
        canvas.fillRoundedRectangle (area.reduced (0.3f), 0.0f, headerFill);
        canvas.drawText (text, area.reduced (1.0f, 0.5f), headerStyle);
    }

    /** A cell: the label large in the middle, the control's id above it, what it sends below. */
    void drawCell (SheetCanvas& canvas, Area area, const MappingSheet::Cell& cell)
    {
        canvas.strokeRoundedRectangle (area, 0.0f, 0.25f, rule);

        auto lines = area.reduced (0.8f, CellLines::padding);
        const auto tagLine = lines.removeFromTop (CellLines::small);
        const auto labelLine = lines.removeFromTop (CellLines::label);
        const auto messageLine = lines.removeFromTop (CellLines::small);
        const auto functionLine = lines.removeFromTop (CellLines::small);

        // The control's name too where the cell is wide enough for it ("#77  Knob 1").
        const auto tagStyle = style (smallSize, false, quiet, juce::Justification::left);
        const auto tag = "#" + juce::String (cell.controlId);
        const auto named = tag + "  " + ControlNames::nameOf (cell.controlId);
        canvas.drawText (canvas.textWidth (named, tagStyle) <= tagLine.getWidth() ? named : tag, tagLine, tagStyle);

        // A label too long for the cell even at 7 points bold is set in the regular weight.
        const auto label = cell.label.trim();
        const bool fitsBold = canvas.textWidth (label, style (smallSize, true)) <= labelLine.getWidth();

        if (label.isEmpty())
            canvas.drawText ("-", labelLine, style (3.0f, false, quiet));
        else
            canvas.drawText (label, labelLine, style (3.0f, fitsBold));

        canvas.drawText (cell.message, messageLine, style (smallSize));
        canvas.drawText (cell.function, functionLine, style (smallSize, false, quiet));
    }
}

//==============================================================================
void MappingSheet::draw (SheetCanvas& canvas) const
{
    const Area content ((pageWidthMm - sharedWidth) / 2.0f + margin, margin, sharedWidth - 2.0f * margin, pageHeightMm - 2.0f * margin);

    drawTitle (canvas, content.withHeight (13.0f));

    // From the bottom up: the footer, the channel buttons' table, then the surface and
    // the tables beside it in what is left.
    auto rest = content.withTrimmedTop (15.5f);
    const auto footer = rest.removeFromBottom (footerHeight);
    rest.removeFromBottom (1.5f);
    drawChannelTable (canvas, rest.removeFromBottom (captionHeight + headerRowHeight + 5.0f * CellLines::height));
    rest.removeFromBottom (2.0f);

    const float surfaceWidth = 132.5f;
    drawSurface (canvas, rest.removeFromLeft (surfaceWidth));
    rest.removeFromLeft (4.0f);

    drawKnobTable (canvas, rest.removeFromTop (captionHeight + 4.0f * CellLines::height));
    rest.removeFromTop (1.0f);
    drawJogTable (canvas, rest);

    const auto note = style (smallSize, false, quiet, juce::Justification::left);
    canvas.drawText ("The picture shows layer 1, knobs 1-4 and the jog wheel without a zoom/direction button; "
                     "the tables show every page of those controls.", footer.withTrimmedRight (45.0f), note);
    canvas.drawText ("Dorren Zave Vexa " + juce::String (vexa::versionText), footer,
                     style (smallSize, false, quiet, juce::Justification::right));
}

void MappingSheet::drawTitle (SheetCanvas& canvas, Area area) const
{
    const auto top = area.withHeight (7.5f), below = area.withTrimmedTop (8.0f).withHeight (4.2f);

    juce::String details = "Protocol " + juce::String (PtclName[mode.getProtocol()]);
    if (mode.choosesMessageNumbers())
        details << "   Note names: " << refs.getName();

    canvas.drawText (getTitle(), top, style (5.6f, true, ink, juce::Justification::left));
    canvas.drawText (details, below, style (3.2f, false, quiet, juce::Justification::left));
    canvas.drawText (mapName, top.withTrimmedLeft (150.0f), style (3.6f, true, ink, juce::Justification::right));
    canvas.drawText (dateText, below.withTrimmedLeft (150.0f), style (3.2f, false, quiet, juce::Justification::right));
    canvas.drawLine ({ area.getX(), area.getBottom(), area.getRight(), area.getBottom() }, 0.35f, rule);
}

void MappingSheet::drawKnobTable (SheetCanvas& canvas, Area area) const
{
    drawCaption (canvas, area.removeFromTop (captionHeight), "Knobs and the buttons below them, both banks");

    const Table table { area, 22.0f, CellLines::height, 4 };
    const char* rows[] = { "Knobs 1-4", "Below knobs 1-4", "Knobs 5-8", "Below knobs 5-8" };

    for (int r = 0; r < 4; ++r)
    {
        const auto& bank = (r % 2) == 1 ? belowKnobs[(size_t) (r / 2)] : knobs[(size_t) (r / 2)];
        drawHeader (canvas, table.header (r), rows[r]);

        for (int p = 0; p < 4; ++p)
            drawCell (canvas, table.cell (r, p), bank[(size_t) p]);
    }
}

void MappingSheet::drawJogTable (SheetCanvas& canvas, Area area) const
{
    drawCaption (canvas, area.removeFromTop (captionHeight), "Jog wheel halves, by zoom/direction button");

    const auto headers = area.removeFromTop (headerRowHeight);
    const Table body { area, 36.0f, CellLines::height, 2 };

    for (int half = 0; half < 2; ++half)
    {
        const auto column = body.cell (0, half);
        drawHeader (canvas, headers.withX (column.getX()).withWidth (column.getWidth()), half == 0 ? "Left half" : "Right half");
    }

    const char* rows[] = { "No button active", "Button 1 or 2 (||)", "Button 3 or 4 (=)" };

    for (int r = 0; r < 3; ++r)
    {
        drawHeader (canvas, body.header (r), rows[r]);

        for (int half = 0; half < 2; ++half)
            drawCell (canvas, body.cell (r, half), jogHalves[(size_t) r][(size_t) half]);
    }
}

void MappingSheet::drawChannelTable (SheetCanvas& canvas, Area area) const
{
    drawCaption (canvas, area.removeFromTop (captionHeight), "Channel buttons in every layer");

    const auto headers = area.removeFromTop (headerRowHeight);
    const Table table { area, 16.0f, CellLines::height, 8 };

    for (int p = 0; p < 8; ++p)
    {
        const auto column = table.cell (0, p);
        drawHeader (canvas, headers.withX (column.getX()).withWidth (column.getWidth()), "Button " + juce::String (p + 1));
    }

    for (int layer = 0; layer < 5; ++layer)
    {
        drawHeader (canvas, table.header (layer), "Layer " + juce::String (layer + 1));

        for (int p = 0; p < 8; ++p)
            drawCell (canvas, table.cell (layer, p), channelButtons[(size_t) layer][(size_t) p]);
    }
}
