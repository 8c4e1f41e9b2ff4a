// Where things sit on a mapping sheet, in millimetres on an A4 landscape page. The
// content stays inside 279.4 x 210 mm (the part A4 shares with Letter) less a margin.

#include "editor/MappingSheet.h"

#include "mapping/ControlNames.h"

#include <VexaVersion.h>

namespace
{
    using Area = juce::Rectangle<float>;
    using Style = SheetCanvas::TextStyle;

    // Every edge of the content sits this far inside the shared band at the sides and inside the
    // page at the top and bottom.
    constexpr float margin = 10.0f;
    constexpr float sharedWidth = 279.4f;   // Letter's width; A4's height is the shorter one

    // Colours for all of the sheet's drawing: ink for main text, quiet for secondary text and
    // empty cells, rule for cell outlines and the title's underline, and headerFill behind header
    // cells.
    const juce::Colour ink (0xff202020), quiet (0xff707070), rule (0xffa8a8a8), headerFill (0xffe4e4e4);
    // Fill and edge of the device body that drawSurface paints behind the controls.
    const juce::Colour bodyFill (0xffc8c8c8), bodyEdge (0xffbbbbbb);

    /** The editor's body behind the surface, in its pixels (the panel paints it so). */
    const juce::Rectangle<float> surfaceBody (12.0f, 12.0f, 677.0f, 555.0f);
    // The fader track, in the same editor pixels as surfaceBody. Its x carries the same 20-pixel
    // shift that SurfaceLayout::withOfsX applies. drawSurface draws it as a vertical line from top
    // to bottom.
    constexpr float faderTrackX = 141.42857f + 20.0f, faderTrackTop = 276.0f, faderTrackBottom = 521.0f;

    /** DejaVu Sans, the sheet's face: a font's pixel height spans 1.164 em. */
    constexpr float emPerHeight = 1.0f / 1.164f;

    // Builds a text style. Unless told otherwise, the text is regular, in ink and centred, and its
    // size is in the sheet's millimetres.
    Style style (float size, bool bold = false, juce::Colour colour = ink,
                 juce::Justification justification = juce::Justification::centred)
    {
        return { size, bold, justification, colour };
    }

    /** A table of labelled cells: a caption above, one header column, rows of cells. */
    struct Table
    {
        // The table's area below its caption; rows stack down from its top.
        Area area;
        // headerWidth is the left header column, and the other columns share what remains equally.
        float headerWidth, rowHeight;
        int columns;

        // Row r starts r row heights below the top, so rowHeight 8.5 puts row 2 at 17 mm. Nothing
        // stops a row from running past the area's bottom.
        Area row (int r) const        { return { area.getX(), area.getY() + (float) r * rowHeight, area.getWidth(), rowHeight }; }
        // For example, the channel table is 259.4 mm wide with a 19.4 mm header column and 8
        // columns, so each cell is (259.4 - 19.4) / 8 = 30 mm.
        float cellWidth() const       { return (area.getWidth() - headerWidth) / (float) columns; }
        Area header (int r) const     { return row (r).withWidth (headerWidth); }
        Area cell (int r, int c) const
        {
            // Column c starts c cell widths to the right of the header column.
            return { area.getX() + headerWidth + (float) c * cellWidth(), row (r).getY(), cellWidth(), rowHeight };
        }
    };

    void drawCaption (SheetCanvas& canvas, Area area, const juce::String& text)
    {
        // Captions are bold and left-aligned at 3.6 mm.
        canvas.drawText (text, area, style (3.6f, true, ink, juce::Justification::left));
    }

    void drawHeader (SheetCanvas& canvas, Area area, const juce::String& text)
    {
        // Shrinking the fill by 0.3 mm leaves a thin gap between neighbouring header cells, and
        // the text keeps 1.5 mm from each side.
        canvas.fillRoundedRectangle (area.reduced (0.3f), 0.0f, headerFill);
        canvas.drawText (text, area.reduced (1.5f, 0.0f), style (2.9f, true, ink));
    }

    /** A cell: the label large in the middle, what the control is small in its corner. */
    void drawCell (SheetCanvas& canvas, Area area, const MappingSheet::Cell& cell, const juce::String& tag)
    {
        // The outline takes the full cell. The tag sits in a 2.2 mm strip at the top left, inset 1
        // mm across and 0.6 mm down.
        canvas.strokeRoundedRectangle (area, 0.0f, 0.25f, rule);
        canvas.drawText (tag, area.reduced (1.0f, 0.6f).withHeight (2.2f), style (1.9f, false, quiet, juce::Justification::left));

        // The label is centred in the lower three quarters, below the tag strip; in an 8.5 mm knob
        // row it starts 2.125 mm down.
        const auto labelArea = area.reduced (1.5f, 0.0f).withTrimmedTop (area.getHeight() * 0.25f);

        // An unlabelled control shows a quiet dash instead of an empty cell.
        if (cell.label.isEmpty())
            canvas.drawText ("-", labelArea, style (3.2f, false, quiet));
        else
            canvas.drawText (cell.label, labelArea, style (3.4f, true));
    }

    // The tag text for a control id: 12 gives "#12".
    juce::String idTag (int id)   { return "#" + juce::String (id); }
}

//==============================================================================
void MappingSheet::draw (SheetCanvas& canvas) const
{
    // The content is centred across the page within the shared width. On a 297 mm page, x = 8.8 +
    // 10 = 18.8 mm and the width is 259.4 mm; vertically only the margin is taken off.
    const Area content ((pageWidthMm - sharedWidth) / 2.0f + margin, margin, sharedWidth - 2.0f * margin, pageHeightMm - 2.0f * margin);

    // Vertical budget inside the content: the title takes 0-14, the surface and side tables
    // 18-126, the channel table 131-185, and the footer the last 3 mm.
    drawTitle (canvas, content.withHeight (14.0f));

    const float surfaceWidth = 135.0f;
    drawSurface (canvas, { content.getX(), content.getY() + 18.0f, surfaceWidth, 108.0f });

    // The side column starts 6 mm right of the surface and takes the rest of the width, 259.4 -
    // 141 = 118.4 mm.
    const Area beside (content.getX() + surfaceWidth + 6.0f, content.getY() + 18.0f, content.getWidth() - surfaceWidth - 6.0f, 108.0f);
    // The knob table takes 0-42 of the column, the jog table 48-83 and the notes 88-96. The knob
    // table's four 8.5 mm rows use 34 of the 35 mm below its caption.
    drawKnobTable (canvas, beside.withHeight (42.0f));
    // The 35 mm, less the 7 mm caption strip, gives exactly four rows of 7 mm.
    drawJogTable (canvas, beside.withTrimmedTop (48.0f).withHeight (35.0f));

    const auto note = style (2.5f, false, quiet, juce::Justification::left);
    const auto noteArea = beside.withTrimmedTop (88.0f).withHeight (4.0f);
    // The note is two fixed lines, the second 4 mm lower; neither one wraps.
    canvas.drawText ("The picture shows layer 1, knobs 1-4 and the jog wheel without a", noteArea, note);
    canvas.drawText ("zoom/direction button; the tables show every page of those controls.", noteArea.translated (0.0f, 4.0f), note);

    // 54 mm less the 7 mm caption strip leaves 47 mm, enough for the header row and five layer
    // rows of 7.8 mm (46.8 mm).
    drawChannelTable (canvas, { content.getX(), content.getY() + 131.0f, content.getWidth(), 54.0f });

    // The footer is right-aligned in the content's last 3 mm.
    canvas.drawText ("Dorren Zave Vexa " + juce::String (vexa::versionText),
                     content.withTrimmedTop (content.getHeight() - 3.0f),
                     style (2.2f, false, quiet, juce::Justification::right));
}

// The title and the file name share the top 8 mm band from opposite sides, as do the details and
// the date in the 5 mm band below. A rule closes the area along its bottom edge.
void MappingSheet::drawTitle (SheetCanvas& canvas, Area area) const
{
    canvas.drawText (getTitle(), area.withHeight (8.0f), style (5.6f, true, ink, juce::Justification::left));

    // The protocol's name comes from indexing PtclName with the mode's protocol. The note names
    // are added only when the mode chooses message numbers.
    juce::String details = "Protocol " + juce::String (PtclName[mode.getProtocol()]);
    if (mode.choosesMessageNumbers())
        details << "   Note names: " << refs.getName();

    const auto small = area.withTrimmedTop (8.5f).withHeight (5.0f);
    canvas.drawText (details, small, style (3.2f, false, quiet, juce::Justification::left));
    canvas.drawText (fileName, area.withHeight (8.0f), style (3.6f, true, ink, juce::Justification::right));
    canvas.drawText (dateText, small, style (3.2f, false, quiet, juce::Justification::right));
    canvas.drawLine ({ area.getX(), area.getBottom(), area.getRight(), area.getBottom() }, 0.35f, rule);
}

void MappingSheet::drawSurface (SheetCanvas& canvas, Area area) const
{
    // Editor pixels to millimetres, the body's corner at the area's corner.
    const float scale = area.getWidth() / surfaceBody.getWidth();
    // place maps an editor rectangle to sheet millimetres as its offset from the body's corner
    // times scale. With a 135 mm area and a 677 px body, scale ≈ 0.1994, so a point 100 px right
    // of the body's left edge lands about 19.9 mm right of the area's left.
    const auto place = [&] (juce::Rectangle<float> r)
    {
        return Area (area.getX() + (r.getX() - surfaceBody.getX()) * scale, area.getY() + (r.getY() - surfaceBody.getY()) * scale,
                     r.getWidth() * scale, r.getHeight() * scale);
    };

    // Corner radii and stroke widths are given in editor pixels and scaled like the geometry.
    canvas.fillRoundedRectangle (place (surfaceBody), 15.0f * scale, bodyFill);
    canvas.strokeRoundedRectangle (place (surfaceBody), 15.0f * scale, 2.0f * scale, bodyEdge);
    // A zero-width rectangle; only its x and its vertical extent are used, to draw the track as a
    // line.
    const auto track = place ({ faderTrackX, faderTrackTop, 0.0f, faderTrackBottom - faderTrackTop });
    canvas.drawLine ({ track.getX(), track.getY(), track.getX(), track.getBottom() }, 3.0f * scale, juce::Colours::darkgrey);

    // Items are drawn in the order surface holds them, so later items paint over earlier ones.
    for (const auto& item : surface)
    {
        const auto box = place (item.bounds);
        const float alpha = item.enabled ? 1.0f : 0.5f;   // as the look-and-feel shows disabled buttons

        // Only controls get a rounded box. Other items are text alone, laid out over their full
        // box.
        if (item.isControl)
        {
            canvas.fillRoundedRectangle (box.reduced (0.5f * scale), 6.0f * scale, item.fill.withMultipliedAlpha (alpha));
            canvas.strokeRoundedRectangle (box.reduced (0.5f * scale), 6.0f * scale, 1.0f * scale, item.outline.withMultipliedAlpha (alpha));
        }

        // The font height goes from editor pixels to an em size in millimetres: a 15 px font gives
        // 15 × 0.1994 / 1.164 ≈ 2.57 mm. Control text is also inset 3 px on each side.
        canvas.drawText (item.text, item.isControl ? box.reduced (3.0f * scale, 0.0f) : box,
                         style (item.fontHeight * scale * emPerHeight, false, item.textColour.withMultipliedAlpha (alpha)));
    }
}

void MappingSheet::drawKnobTable (SheetCanvas& canvas, Area area) const
{
    drawCaption (canvas, area.withHeight (6.0f), "Knobs and the buttons below them, both banks");

    const Table table { area.withTrimmedTop (7.0f), 31.0f, 8.5f, 4 };
    const char* rows[] = { "Knobs 1-4", "Below knobs 1-4", "Knobs 5-8", "Below knobs 5-8" };

    for (int r = 0; r < 4; ++r)
    {
        // Even rows take knobs and odd rows take belowKnobs, and r / 2 picks the bank. Rows 0-3
        // therefore read knobs[0], belowKnobs[0], knobs[1] and belowKnobs[1].
        const auto& bank = (r % 2) == 1 ? belowKnobs[(size_t) (r / 2)] : knobs[(size_t) (r / 2)];
        drawHeader (canvas, table.header (r), rows[r]);

        for (int p = 0; p < 4; ++p)
        {
            const auto& cell = bank[(size_t) p];
            // Knob-table tags carry the control's name, two spaces, then its id tag.
            drawCell (canvas, table.cell (r, p), cell, ControlNames::nameOf (cell.controlId) + "  " + idTag (cell.controlId));
        }
    }
}

void MappingSheet::drawJogTable (SheetCanvas& canvas, Area area) const
{
    drawCaption (canvas, area.withHeight (6.0f), "Jog wheel halves, by zoom/direction button");

    // Row 0 holds the two column headers in its cells and leaves its header column blank, so the
    // data rows are 1-3.
    const Table table { area.withTrimmedTop (7.0f), 39.0f, 7.0f, 2 };
    drawHeader (canvas, table.cell (0, 0), "Left half");
    drawHeader (canvas, table.cell (0, 1), "Right half");

    const char* rows[] = { "No button active", "Button 1 or 2 (||)", "Button 3 or 4 (=)" };

    for (int r = 0; r < 3; ++r)
    {
        drawHeader (canvas, table.header (r + 1), rows[r]);

        for (int half = 0; half < 2; ++half)
            drawCell (canvas, table.cell (r + 1, half), jogHalves[(size_t) r][(size_t) half], idTag (jogHalves[(size_t) r][(size_t) half].controlId));
    }
}

void MappingSheet::drawChannelTable (SheetCanvas& canvas, Area area) const
{
    drawCaption (canvas, area.withHeight (6.0f), "Channel buttons in every layer");

    const Table table { area.withTrimmedTop (7.0f), 19.4f, 7.8f, 8 };

    for (int p = 0; p < 8; ++p)
        drawHeader (canvas, table.cell (0, p), "Button " + juce::String (p + 1));

    for (int layer = 0; layer < 5; ++layer)
    {
        drawHeader (canvas, table.header (layer + 1), "Layer " + juce::String (layer + 1));

        for (int p = 0; p < 8; ++p)
        {
            // channelButtons is indexed [layer][button], and each layer's row sits one below the
            // header row.
            const auto& cell = channelButtons[(size_t) layer][(size_t) p];
            drawCell (canvas, table.cell (layer + 1, p), cell, idTag (cell.controlId));
        }
    }
}
