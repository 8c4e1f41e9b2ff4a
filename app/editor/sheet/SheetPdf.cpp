// The sheet as a PDF, drawn by cairo: shapes and text stay vectors, so the page prints
// sharp at any size and its labels can be searched and copied.

#include "editor/sheet/SheetFiles.h"

#include <VexaVersion.h>

#include <cairo-pdf.h>
#include <cairo.h>

namespace
{
    // PDF user space is in points, 72 to the inch; at 25.4 mm to the inch that is about 2.835
    // points per millimetre, so a 297 mm edge would be about 841.9 points.
    constexpr double pointsPerMm = 72.0 / 25.4;

    /** Millimetres on a cairo context scaled to them. */
    class CairoCanvas final : public SheetCanvas
    {
    public:
        // Borrows the context: pdfOf creates and destroys it, and the canvas goes out of scope
        // before that.
        explicit CairoCanvas (cairo_t* context) : cr (context) {}

        void fillRoundedRectangle (juce::Rectangle<float> area, float cornerSize, juce::Colour colour) override
        {
            roundedRectangle (area, cornerSize);
            setColour (colour);
            cairo_fill (cr);
        }

        void strokeRoundedRectangle (juce::Rectangle<float> area, float cornerSize, float thickness, juce::Colour colour) override
        {
            roundedRectangle (area, cornerSize);
            setColour (colour);
            cairo_set_line_width (cr, thickness);
            cairo_stroke (cr);
        }

        void drawLine (juce::Line<float> line, float thickness, juce::Colour colour) override
        {
            cairo_move_to (cr, line.getStartX(), line.getStartY());
            cairo_line_to (cr, line.getEndX(), line.getEndY());
            setColour (colour);
            cairo_set_line_width (cr, thickness);
            cairo_stroke (cr);
        }

    protected:
        // Measures the pen advance rather than the ink extents, the quantity the shared fitting
        // and justification code adds up, so a line is placed by how far cairo moves the pen when
        // it sets it.
        float widthOf (const juce::String& text, float size, bool bold) override
        {
            selectFont (size, bold);
            cairo_text_extents_t extents;
            cairo_text_extents (cr, text.toRawUTF8(), &extents);
            return (float) extents.x_advance;
        }

        void drawTextAt (const juce::String& text, juce::Point<float> baselineStart, float size, bool bold,
                         juce::Colour colour, juce::Rectangle<float>) override
        {
            // Font and colour live on the shared context, and widthOf changes the font, so both
            // are set again before each line.
            selectFont (size, bold);
            setColour (colour);
            cairo_move_to (cr, baselineStart.x, baselineStart.y);
            cairo_show_text (cr, text.toRawUTF8());
        }

    private:
        void selectFont (float size, bool bold)
        {
            cairo_select_font_face (cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size (cr, size);
        }

        void setColour (juce::Colour colour)
        {
            cairo_set_source_rgba (cr, colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(), colour.getFloatAlpha());
        }

        void roundedRectangle (juce::Rectangle<float> area, float corner)
        {
            // A new sub-path keeps the first arc from being joined by a line to whatever point an
            // earlier path left current.
            cairo_new_sub_path (cr);

            if (corner <= 0.0f)
            {
                cairo_rectangle (cr, area.getX(), area.getY(), area.getWidth(), area.getHeight());
                return;
            }

            // The radius is clamped to half the shorter side so opposite arcs never cross: a 10 by
            // 4 box with corner 3 gets radius 2.
            const double r = juce::jmin (corner, area.getWidth() / 2.0f, area.getHeight() / 2.0f);
            const double x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
            const double quarter = juce::MathConstants<double>::halfPi;
            // With y pointing down, the arcs run clockwise from the top-right corner, and cairo
            // adds the straight edges between them.
            cairo_arc (cr, x + w - r, y + r, r, -quarter, 0.0);
            cairo_arc (cr, x + w - r, y + h - r, r, 0.0, quarter);
            cairo_arc (cr, x + r, y + h - r, r, quarter, 2.0 * quarter);
            cairo_arc (cr, x + r, y + r, r, 2.0 * quarter, 3.0 * quarter);
            cairo_close_path (cr);
        }

        cairo_t* cr;
    };

    cairo_status_t appendToBlock (void* closure, const unsigned char* data, unsigned int length)
    {
        // Each chunk cairo emits is appended to the block pdfOf passed as the closure; the write
        // is always reported as succeeded.
        static_cast<juce::MemoryBlock*> (closure)->append (data, length);
        return CAIRO_STATUS_SUCCESS;
    }
}

juce::MemoryBlock SheetFiles::pdfOf (const MappingSheet& sheet)
{
    juce::MemoryBlock pdf;
    // The page is given to cairo in points; pdf must outlive the surface, since every byte the
    // surface writes lands there.
    auto* surface = cairo_pdf_surface_create_for_stream (appendToBlock, &pdf, MappingSheet::pageWidthMm * pointsPerMm,
                                                         MappingSheet::pageHeightMm * pointsPerMm);
    cairo_pdf_surface_set_metadata (surface, CAIRO_PDF_METADATA_TITLE, sheet.getTitle().toRawUTF8());
    cairo_pdf_surface_set_metadata (surface, CAIRO_PDF_METADATA_CREATOR, (juce::String ("Dorren Zave Vexa ") + vexa::versionText).toRawUTF8());

    auto* cr = cairo_create (surface);
    // From here on the sheet draws in millimetres, as SheetCanvas expects.
    cairo_scale (cr, pointsPerMm, pointsPerMm);

    {
        CairoCanvas canvas (cr);
        sheet.draw (canvas);
    }

    // The context's status is read before it is destroyed; finishing the surface then flushes the
    // remaining bytes into pdf, so pdf is complete only after that call.
    cairo_show_page (cr);
    const bool drawn = cairo_status (cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy (cr);
    cairo_surface_finish (surface);
    const bool finished = cairo_surface_status (surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy (surface);

    // An empty block on any cairo error makes SheetFiles::write refuse to replace the file.
    return drawn && finished ? pdf : juce::MemoryBlock();
}
