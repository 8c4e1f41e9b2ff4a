// The sheet as a PNG: drawn by the framework's software renderer at 300 dots per inch.

#include "editor/sheet/SheetFiles.h"

namespace
{
    constexpr float mmPerInch = 25.4f;

    /** Millimetres to pixels of the page image. */
    class ImageCanvas final : public SheetCanvas
    {
    public:
        // Shapes and text arrive in millimetres and are multiplied by the pixels per millimetre
        // here; widthOf divides back, so the shared fitting code works in millimetres.
        ImageCanvas (juce::Graphics& graphics, float pixelsPerMm) : g (graphics), scale (pixelsPerMm) {}

        void fillRoundedRectangle (juce::Rectangle<float> area, float cornerSize, juce::Colour colour) override
        {
            g.setColour (colour);
            g.fillRoundedRectangle (area * scale, cornerSize * scale);
        }

        void strokeRoundedRectangle (juce::Rectangle<float> area, float cornerSize, float thickness, juce::Colour colour) override
        {
            g.setColour (colour);
            g.drawRoundedRectangle (area * scale, cornerSize * scale, thickness * scale);
        }

        void drawLine (juce::Line<float> line, float thickness, juce::Colour colour) override
        {
            g.setColour (colour);
            g.drawLine ({ line.getStart() * scale, line.getEnd() * scale }, thickness * scale);
        }

    protected:
        float widthOf (const juce::String& text, float size, bool bold) override
        {
            return fontOf (size, bold).getStringWidthFloat (text) / scale;
        }

        void drawTextAt (const juce::String& text, juce::Point<float> baselineStart, float size, bool bold,
                         juce::Colour colour, juce::Rectangle<float>) override
        {
            g.setColour (colour);
            g.setFont (fontOf (size, bold));
            const auto start = baselineStart * scale;
            juce::GlyphArrangement glyphs;
            // A glyph arrangement takes the y as the baseline, which is what the shared layout
            // computes; a boxed text call would place the text itself.
            glyphs.addLineOfText (g.getCurrentFont(), text, start.x, start.y);
            glyphs.draw (g);
        }

    private:
        /** The sheet's sizes are em sizes, as cairo's are. */
        juce::Font fontOf (float size, bool bold) const
        {
            // The framework's font height spans ascent and descent, so the em size is scaled by
            // fontHeightPerEm: 3 mm at about 11.81 pixels per millimetre is an em of about 35.4
            // pixels and a height of about 41.2.
            return { "DejaVu Sans", size * scale * fontHeightPerEm, bold ? juce::Font::bold : juce::Font::plain };
        }

        juce::Graphics& g;
        float scale;
    };

    /** A PNG chunk: length, type, data, and the CRC of type and data. */
    juce::MemoryBlock pngChunk (const char* type, const juce::MemoryBlock& data)
    {
        // A 256-entry lookup for the bitwise CRC the PNG standard uses, built once on the first
        // call and shared by every later chunk.
        static const auto crcTable = []
        {
            std::array<juce::uint32, 256> table {};
            for (juce::uint32 n = 0; n < 256; ++n)
            {
                auto c = n;
                for (int k = 0; k < 8; ++k)
                    c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
                table[n] = c;
            }
            return table;
        }();

        juce::MemoryOutputStream chunk;
        // The length counts the data only, not the type or the CRC.
        chunk.writeIntBigEndian ((int) data.getSize());
        chunk.write (type, 4);
        chunk.write (data.getData(), data.getSize());

        juce::uint32 crc = 0xffffffffu;
        // The CRC skips the 4 length bytes and covers type plus data, starting from all ones and
        // inverted before it is written.
        const auto* bytes = static_cast<const juce::uint8*> (chunk.getData()) + 4;
        for (size_t i = 0; i < 4 + data.getSize(); ++i)
            crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);

        chunk.writeIntBigEndian ((int) (crc ^ 0xffffffffu));
        return chunk.getMemoryBlock();
    }

    /** The pHYs chunk that tells a printer the image's resolution, after the header chunk. */
    juce::MemoryBlock withResolution (const juce::MemoryBlock& png, int dotsPerInch)
    {
        constexpr size_t endOfHeader = 8 + 25;   // signature, then IHDR with its 13 bytes

        // A block no longer than the signature and header comes back empty, which makes the write
        // fail.
        if (png.getSize() <= endOfHeader)
            return {};

        // The chunk states pixels per metre: 300 dpi over 0.0254 m is 11811.02, rounded to 11811,
        // the same for both axes.
        const auto dotsPerMetre = (int) std::lround (dotsPerInch / 0.0254);
        juce::MemoryOutputStream physical;
        physical.writeIntBigEndian (dotsPerMetre);
        physical.writeIntBigEndian (dotsPerMetre);
        physical.writeByte (1);   // the unit is the metre

        juce::MemoryOutputStream out;
        out.write (png.getData(), endOfHeader);
        // Inserted straight after IHDR, ahead of the image data, where the standard requires pHYs
        // to be.
        out << pngChunk ("pHYs", physical.getMemoryBlock());
        out.write (static_cast<const char*> (png.getData()) + endOfHeader, png.getSize() - endOfHeader);
        return out.getMemoryBlock();
    }
}

juce::MemoryBlock SheetFiles::pngOf (const MappingSheet& sheet)
{
    // 300 dots over 25.4 mm is about 11.81 pixels per millimetre; a 297 mm edge would come to 3508
    // pixels.
    const float pixelsPerMm = (float) pngDotsPerInch / mmPerInch;
    juce::Image page (juce::Image::RGB, juce::roundToInt (MappingSheet::pageWidthMm * pixelsPerMm),
                      juce::roundToInt (MappingSheet::pageHeightMm * pixelsPerMm), false, juce::SoftwareImageType());

    {
        juce::Graphics g (page);
        // The image is created without clearing, so the page is painted white first; the Graphics
        // is scoped so drawing ends before the image is encoded.
        g.fillAll (juce::Colours::white);
        ImageCanvas canvas (g, pixelsPerMm);
        sheet.draw (canvas);
    }

    juce::MemoryOutputStream png;
    juce::PNGImageFormat format;

    // An encoding failure returns an empty block, which SheetFiles::write treats as a failed
    // write.
    if (! format.writeImageToStream (page, png))
        return {};

    return withResolution (png.getMemoryBlock(), pngDotsPerInch);
}
