#pragma once

#include "editor/sheet/MappingSheet.h"

/** A mapping sheet as a file: a PNG at print resolution from the framework's software
    renderer, or a PDF from cairo, chosen by the file's extension. */
namespace SheetFiles
{
    enum class Format { png, pdf, unknown };

    /** ".png" or ".pdf", in any letter case; anything else is unknown. */
    Format formatOf (const juce::File& file);

    constexpr int pngDotsPerInch = 300;

    /** The page at 300 dpi, marked as such for printing. */
    juce::MemoryBlock pngOf (const MappingSheet& sheet);
    /** The page as one A4 landscape page of a PDF, its text as text. */
    juce::MemoryBlock pdfOf (const MappingSheet& sheet);

    /** Writes the sheet in the file's format; the file is replaced only by a complete sheet.
        Fails with a message for a person for an unknown extension or a failed write. */
    juce::Result write (const MappingSheet& sheet, const juce::File& file);
}
