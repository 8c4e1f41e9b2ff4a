#pragma once

#include "model/MappingModel.h"

#include <optional>

namespace vexa::cli
{
    /** One control of a map as the editor shows it when the control is selected: its
        attribute selectors (message type, channel and number in the Mackie-protocol
        modes; HUI function and byte pair in the HUI modes) and its label on the surface. */
    struct ControlRow
    {
        int id = 0;
        juce::String name, kind;
        juce::String type;                  // "note", "cc", "pitch", "null"; empty in the HUI modes
        std::optional<int> channel, number;
        juce::String huiFunction;           // empty in the Mackie-protocol modes
        std::optional<int> value1, value2;
        juce::String label;

        /** The same message or HUI function: what the upload sends. The label and the name
            follow from it (and from the note names of the map). */
        bool sameMappingAs (const ControlRow& other) const;
    };

    /** The map that show and diff print: the mode and every control, 1 to 87. */
    struct MapListing
    {
        juce::String file;
        CtMode mode;
        /** The DAW reference whose names label the notes; empty in the modes that name their own. */
        juce::String noteNames;
        std::vector<ControlRow> controls;
    };

    /** The listing of the model's current map, as loaded from the file. */
    MapListing listCurrentMap (const MappingModel& model, const juce::String& fileName);

    enum class ListingFormat { table, csv, json };

    /** The listing as a table for a person, CSV with a header row, or the JSON that
        README describes; every form ends with a newline. */
    juce::String formatListing (const MapListing& listing, ListingFormat format);

    /** One control as the table prints it, without the header; for diff. */
    juce::String tableRowOf (const ControlRow& row, CtMode mode);
}
