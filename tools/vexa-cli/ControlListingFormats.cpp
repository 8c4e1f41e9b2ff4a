// The three forms of a map listing: a table for a person, CSV and JSON for scripts.
// The CSV columns and the JSON keys are documented in README; scripts rely on them.

#include "ControlListing.h"

namespace vexa::cli
{

namespace
{
    // An absent number becomes an empty cell rather than 0, so the columns that do not apply to
    // the mode's protocol stay blank.
    juce::String orEmpty (const std::optional<int>& number)
    {
        return number ? juce::String (*number) : juce::String();
    }

    // Only value1 is tested, since rowOf sets both values together in the HUI modes; for instance
    // 3 and 64 give "3, 64".
    juce::String pairText (const ControlRow& row)
    {
        return row.value1 ? orEmpty (row.value1) + ", " + orEmpty (row.value2) : juce::String();
    }

    /** The table's columns for the mode's protocol. */
    juce::StringArray tableHeader (CtMode mode)
    {
        // HUI tables have six columns and the others seven; tableCells and columnWidths must keep
        // the same count and order.
        if (mode.isHui())
            return { "ID", "CONTROL", "KIND", "HUI FUNCTION", "PAIR", "LABEL" };

        return { "ID", "CONTROL", "KIND", "TYPE", "CH", "NUM", "LABEL" };
    }

    juce::StringArray tableCells (const ControlRow& row, CtMode mode)
    {
        if (mode.isHui())
            return { juce::String (row.id), row.name, row.kind, row.huiFunction, pairText (row), row.label };

        return { juce::String (row.id), row.name, row.kind, row.type, orEmpty (row.channel), orEmpty (row.number), row.label };
    }

    /** Column widths that fit every control's name; the same for every map, so that
        two listings line up. */
    std::vector<int> columnWidths (CtMode mode)
    {
        // The last width is 0, so the label is never padded; paddedRight only pads, and longer
        // text keeps its full length and pushes later cells right.
        if (mode.isHui())
            return { 3, 46, 10, 14, 9, 0 };

        return { 3, 46, 10, 6, 3, 4, 0 };
    }

    juce::String tableLine (const juce::StringArray& cells, CtMode mode)
    {
        const auto widths = columnWidths (mode);
        juce::String line;

        // Two blanks separate the cells, none follow the last one; an id of 7 becomes "7  " plus
        // the two-blank gap.
        for (int c = 0; c < cells.size(); ++c)
            line << cells[c].paddedRight (' ', widths[(size_t) c]) << (c + 1 < cells.size() ? "  " : "");

        // Removes the padding of empty trailing cells, such as an empty label, so no line ends in
        // blanks.
        return line.trimEnd();
    }

    juce::String csvField (const juce::String& text)
    {
        // A field is quoted when it holds a comma, quote, CR or LF, or has blanks at either end;
        // inner quotes are doubled, so say "hi" becomes "say ""hi""".
        if (! text.containsAnyOf (",\"\r\n") && text.trim() == text)
            return text;

        return "\"" + text.replace ("\"", "\"\"") + "\"";
    }

    // An absent number or empty text becomes a void var, which JSON writes as null.
    juce::var optionalNumber (const std::optional<int>& number)   { return number ? juce::var (*number) : juce::var(); }
    juce::var optionalText (const juce::String& text)             { return text.isNotEmpty() ? juce::var (text) : juce::var(); }

    juce::var jsonOf (const ControlRow& row, CtMode mode)
    {
        auto* control = new juce::DynamicObject();
        control->setProperty ("id", row.id);
        control->setProperty ("name", row.name);
        control->setProperty ("kind", row.kind);
        control->setProperty ("type", optionalText (row.type));
        control->setProperty ("channel", optionalNumber (row.channel));
        control->setProperty ("number", optionalNumber (row.number));
        // In the HUI modes the function is always a string, possibly empty; elsewhere it is null.
        control->setProperty ("huiFunction", mode.isHui() ? juce::var (row.huiFunction) : juce::var());
        // The pair is a two-element array when the row has one, otherwise null.
        control->setProperty ("pair", row.value1 ? juce::var (juce::Array<juce::var> { *row.value1, *row.value2 }) : juce::var());
        control->setProperty ("label", row.label);
        return juce::var (control);
    }

    juce::String asTable (const MapListing& listing)
    {
        juce::String text;
        text << listing.file << ": " << listing.mode.getName() << " (" << PtclName[listing.mode.getProtocol()] << ")";

        if (listing.noteNames.isNotEmpty())
            text << ", note names: " << listing.noteNames;

        text << "\n\n"
             << tableLine (tableHeader (listing.mode), listing.mode) << "\n";

        for (const auto& row : listing.controls)
            text << tableRowOf (row, listing.mode) << "\n";

        return text;
    }

    juce::String asCsv (const MapListing& listing)
    {
        // Every row has all ten columns whatever the mode, and lines end in CR LF on every system.
        juce::String text ("id,name,kind,type,channel,number,hui_function,value1,value2,label\r\n");

        for (const auto& row : listing.controls)
        {
            const juce::StringArray fields { juce::String (row.id), row.name, row.kind, row.type, orEmpty (row.channel),
                                             orEmpty (row.number), row.huiFunction, orEmpty (row.value1),
                                             orEmpty (row.value2), row.label };
            juce::StringArray quoted;
            for (const auto& field : fields)
                quoted.add (csvField (field));

            text << quoted.joinIntoString (",") << "\r\n";
        }

        return text;
    }

    juce::String asJson (const MapListing& listing)
    {
        juce::Array<juce::var> controls;
        for (const auto& row : listing.controls)
            controls.add (jsonOf (row, listing.mode));

        // The var made from root takes a reference to the DynamicObject, which frees it with the
        // last reference.
        auto* root = new juce::DynamicObject();
        root->setProperty ("format", "vexa-show");
        root->setProperty ("version", 1);
        root->setProperty ("file", listing.file);
        root->setProperty ("mode", listing.mode.getSlug());
        root->setProperty ("modeName", listing.mode.getName());
        root->setProperty ("protocol", juce::String (PtclName[listing.mode.getProtocol()]));
        root->setProperty ("noteNames", optionalText (listing.noteNames));
        root->setProperty ("controls", controls);
        // JSON::toString adds no final newline; one is appended so that every form ends with one.
        return juce::JSON::toString (juce::var (root)) + "\n";
    }
}

juce::String tableRowOf (const ControlRow& row, CtMode mode)
{
    return tableLine (tableCells (row, mode), mode);
}

juce::String formatListing (const MapListing& listing, ListingFormat format)
{
    // The table is the form for ListingFormat::table and for any value not named here.
    switch (format)
    {
        case ListingFormat::csv:   return asCsv (listing);
        case ListingFormat::json:  return asJson (listing);
        case ListingFormat::table: break;
    }

    return asTable (listing);
}

} // namespace vexa::cli
