// vexa-cli sheet: the mapping sheet of a file, or of a mode's factory map, the same page
// as the editor's "Export Sheet…".

#include "HelpText.h"
#include "MappingSource.h"
#include "OutputFile.h"

#include "editor/sheet/SheetFiles.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    // mode is used only when no file is given; output comes from the required -o.
    struct SheetOptions
    {
        MappingSource source;
        std::string mode = "mackie";
        std::string output;
    };

    /** The model with the map to draw current: the file's, else the mode's factory map. */
    bool makeMapCurrent (MappingModel& model, const SheetOptions& options)
    {
        // A named file wins; excludes on --mode makes giving both a parse error, so the default
        // mode is simply ignored here.
        if (! options.source.file.empty())
            return loadMapping (model, options.source);

        // The slug was already checked against the known slugs at parse time.
        model.setCurrentMode (CtMode (juce::String (options.mode)));   // the sheet regenerates its own copy
        return true;
    }

    int sheet (const CLI::App& command, const SheetOptions& options)
    {
        // OUT is checked first, extension and then path, so a bad OUT is reported before any
        // mapping is loaded.
        const auto output = fileFromArgument (options.output);

        // The format is judged from the name alone: desk.pdf is accepted, desk.txt is unknown and
        // rejected as a bad command line.
        if (SheetFiles::formatOf (output) == SheetFiles::Format::unknown)
            return rejectCommandLine (command, "OUT must end in .png or .pdf: " + juce::String (options.output));

        // A folder or device named OUT is a failure, not a usage error, and is left as it is.
        if (const auto refusal = refusalOfOutput (output); refusal.isNotEmpty())
        {
            std::cerr << "vexa-cli sheet: " << refusal << "\n";
            return failure;
        }

        MappingModel model;

        if (! makeMapCurrent (model, options))
            return failure;

        // Named as the editor names it: the file's name, else "Logic Pro factory map".
        const auto page = MappingSheet::ofCurrentMap (model, MappingSheet::nameOfCurrentMap (model), juce::Time::getCurrentTime());
        // A write error goes to standard error with the subcommand's prefix and gives failure.
        const auto written = SheetFiles::write (page, output);

        if (written.failed())
        {
            std::cerr << "vexa-cli sheet: " << written.getErrorMessage() << "\n";
            return failure;
        }

        return success;
    }
}

Subcommand addSheetCommand (CLI::App& parser)
{
    auto options = std::make_shared<SheetOptions>();
    auto* command = parser.add_subcommand ("sheet", "draw the mapping sheet of a file or a factory map, to print");
    command->footer (helpText ({
        "Loads the mapping file as the editor does and draws its mapping sheet: the surface "
        "with every label, and every page of the channel buttons, knobs and jog halves with what "
        "each sends, on one A4 landscape page that also prints on Letter. Without FILE.vexa, the "
        "factory map of --mode. OUT.png is 300 dpi, OUT.pdf keeps its text as text. A folder of "
        "that name is refused and left as it is.",
        examples ({ "vexa-cli sheet desk.vexa -o desk.pdf",
                    "vexa-cli sheet desk.vexa -o desk.png",
                    "vexa-cli sheet --mode logic -o logic.pdf" }),
        exitStatus ({ { success, "written" },
                      { failure, "the file did not load, or OUT could not be written" },
                      { badCommandLine, "a bad command line (OUT must end in .png or .pdf)" } }) }));

    // The values --mode accepts are collected from each row's slug when the subcommand is set up.
    std::vector<std::string> modes;
    for (const auto& row : ControlModes::rows)
        modes.push_back (row.slug);

    // The empty type name keeps the help from printing a type after the positional's name.
    auto* file = command->add_option ("FILE.vexa", options->source.file, "the mapping file, as the editor's \"Save File\" writes it")
                         ->type_name ("");
    command->add_option ("--mode", options->mode, "without FILE.vexa: the mode whose factory map is drawn\n"
                                                  "(the default mackie)")
        ->type_name ("MODE")->check (CLI::IsMember (modes))->excludes (file);
    // Required, so sheet always has an output path to check.
    command->add_option ("-o", options->output, "the sheet to write, OUT.png or OUT.pdf")->required()->type_name ("OUT");

    return { command, [command, options] { return sheet (*command, *options); } };
}

} // namespace vexa::cli
