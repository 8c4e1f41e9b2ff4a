// vexa-cli diff: the controls whose mapping differs between two mapping files. Exits as
// diff(1) does: 0 when the maps are the same, 1 when they differ, 2 on trouble.

#include "ControlListing.h"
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
    std::optional<MapListing> listFile (const std::string& path)
    {
        MappingSource source;
        source.file = path;

        if (const auto* model = loadMapping (source))
            return listCurrentMap (*model, fileFromArgument (path).getFileName());

        return std::nullopt;
    }

    /** Prints what differs; true when anything does. */
    bool printDifferences (const MapListing& a, const MapListing& b)
    {
        bool differs = false;

        const auto line = [&differs] (const char* what, const juce::String& first, const juce::String& second)
        {
            if (first != second)
            {
                std::cout << what << ": " << first << " | " << second << "\n";
                differs = true;
            }
        };

        line ("mode", a.mode.getName(), b.mode.getName());
        line ("note names", a.noteNames, b.noteNames);

        for (size_t i = 0; i < a.controls.size() && i < b.controls.size(); ++i)
        {
            if (a.controls[i].sameMappingAs (b.controls[i]))
                continue;

            std::cout << "- " << tableRowOf (a.controls[i], a.mode) << "\n"
                      << "+ " << tableRowOf (b.controls[i], b.mode) << "\n";
            differs = true;
        }

        return differs;
    }

    int diff (const DiffOptions& options)
    {
        const ModelLifetime modelLifetime;

        // Each file is listed as soon as it is loaded: the second load replaces the
        // first one's map in the model when both are of one mode.
        const auto first = listFile (options.first);
        const auto second = first ? listFile (options.second) : std::nullopt;

        if (! first || ! second)
            return badCommandLine;   // 2, as diff(1) reports trouble

        std::cout << "--- " << first->file << "\n+++ " << second->file << "\n";
        return printDifferences (*first, *second) ? failure : success;
    }
}

Subcommand addDiffCommand (CLI::App& parser)
{
    auto options = std::make_shared<DiffOptions>();
    auto* command = parser.add_subcommand ("diff", "list the controls whose mapping differs between two files");
    command->footer ("Loads both mapping files as the editor does and prints each control whose\n"
                     "mapping (message, or HUI function and pair) differs, first as in A (-), then\n"
                     "as in B (+), as \"show\" prints it; a change of mode or of note names too.\n"
                     "Exit status: 0 the maps are the same, 1 they differ, 2 trouble.");

    command->add_option ("A.vexa", options->first, "the first mapping file")->required()->type_name ("");
    command->add_option ("B.vexa", options->second, "the second mapping file")->required()->type_name ("");

    return { command, [options] { return diff (*options); } };
}

} // namespace vexa::cli
