#include "editor/sheet/SheetFiles.h"

#include <tarvo_core/tarvo_core.h>

SheetFiles::Format SheetFiles::formatOf (const juce::File& file)
{
    if (file.hasFileExtension ("png"))
        return Format::png;

    if (file.hasFileExtension ("pdf"))
        return Format::pdf;

    return Format::unknown;
}

juce::Result SheetFiles::write (const MappingSheet& sheet, const juce::File& file)
{
    const auto format = formatOf (file);

    if (format == Format::unknown)
        return juce::Result::fail ("A sheet is written as a .png or a .pdf file: " + file.getFileName());

    const auto bytes = format == Format::png ? pngOf (sheet) : pdfOf (sheet);

    // Written beside the old file and swapped in whole: a full disk never costs the user
    // the sheet that was there, and a folder of that name is left alone.
    if (bytes.isEmpty() || file.isDirectory()
         || ! tarvo::WholeFiles::replaceFileWhole (file, bytes.getData(), bytes.getSize()))
        return juce::Result::fail ("Could not write " + file.getFullPathName());

    return juce::Result::ok();
}
