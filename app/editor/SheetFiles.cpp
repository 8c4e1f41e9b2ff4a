/*
 * Writes a mapping sheet to disk, choosing PNG or PDF rendering from the target file's extension,
 * and reports every outcome as a juce::Result whose message names the file.
 */
#include "editor/SheetFiles.h"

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

    // An empty rendering counts as a failure, and the short-circuit means the file is then left
    // untouched.
    if (bytes.isEmpty() || ! file.replaceWithData (bytes.getData(), bytes.getSize()))
        return juce::Result::fail ("Could not write " + file.getFullPathName());

    return juce::Result::ok();
}
