// vexa-cli diff: the controls whose mapping differs between two mapping files. Exits as
// diff(1) does: 0 when the maps are the same, 1 when they differ, 2 on trouble.

#include "ControlListing.h"
#include "HelpText.h"
#include "MappingSource.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    struct DiffOptions
    {
        std::string first, second;
    };

    /** The listing of one file; empty, with the reason printed, when it does not load. */
    std::optional<MapListing> listFile (MappingModel& model, const std::string& path)
    {
        MappingSource source;
        source.file = path;

        if (loadMapping (model, source))
            return listCurrentMap (model, fileFromArgument (path).getFileName());

        return std::nullopt;
    }

    /** What differs, a line each; empty when nothing does. */
    juce::String differencesOf (const MapListing& a, const MapListing& b)
    {
        juce::String text;

        const auto line = [&text] (const char* what, const juce::String& first, const juce::String& second)
        {
            if (first != second)
                text << what << ": " << first << " | " << second << "\n";
        };

        line ("mode", a.mode.getName(), b.mode.getName());
        line ("note names", a.noteNames, b.noteNames);

        for (size_t i = 0; i < a.controls.size() && i < b.controls.size(); ++i)
            if (! a.controls[i].sameMappingAs (b.controls[i]))
                text << "- " << tableRowOf (a.controls[i], a.mode) << "\n"
                     << "+ " << tableRowOf (b.controls[i], b.mode) << "\n";

        return text;
    }

    int diff (const DiffOptions& options)
    {
        MappingModel model;

        // Each file is listed as soon as it is loaded: the second load replaces the
        // first one's map in the model when both are of one mode.
        const auto first = listFile (model, options.first);
        const auto second = first ? listFile (model, options.second) : std::nullopt;

        if (! first || ! second)
            return badCommandLine;   // 2, as diff(1) reports trouble

        // As diff(1): maps that are the same print nothing, not even the file names.
        const auto differences = differencesOf (*first, *second);

        if (differences.isEmpty())
            return success;

        std::cout << "--- " << first->file << "\n+++ " << second->file << "\n" << differences;
        std::cout.flush();
        return failure;
    }
}

Subcommand addDiffCommand (CLI::App& parser)
{
    auto options = std::make_shared<DiffOptions>();
    auto* command = parser.add_subcommand ("diff", "list the controls whose mapping differs between two files");
    command->footer (helpText ({
        "Loads both mapping files as the editor does and prints each control whose mapping "
        "(message, or HUI function and pair) differs, first as in A (-), then as in B (+), "
        "as \"show\" prints it; a change of mode or of note names too. Maps that are the "
        "same print nothing.",
        examples ({ "vexa-cli diff before.vexa after.vexa",
                    "vexa-cli diff before.vexa after.vexa || echo changed" }),
        exitStatus ({ { success, "the maps are the same" },
                      { failure, "they differ" },
                      { badCommandLine, "a bad command line, or a file did not load (trouble, as diff(1) has it)" } }) }));

    command->add_option ("A.vexa", options->first, "the first mapping file")->required()->type_name ("");
    command->add_option ("B.vexa", options->second, "the second mapping file")->required()->type_name ("");

    return { command, [options] { return diff (*options); } };
}

} // namespace vexa::cli
