// vexa-cli sheet: the mapping sheet of a file, the same page as the editor's "Export Sheet…".

#include "HelpText.h"
#include "MappingSource.h"
#include "OutputFile.h"

#include "editor/SheetFiles.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    struct SheetOptions
    {
        MappingSource source;
        std::string output;
    };

    int sheet (const CLI::App& command, const SheetOptions& options)
    {
        const auto output = fileFromArgument (options.output);

        if (SheetFiles::formatOf (output) == SheetFiles::Format::unknown)
            return rejectCommandLine (command, "OUT must end in .png or .pdf: " + juce::String (options.output));

        if (const auto refusal = refusalOfOutput (output); refusal.isNotEmpty())
        {
            std::cerr << "vexa-cli sheet: " << refusal << "\n";
            return failure;
        }

        const ModelLifetime modelLifetime;

        if (loadMapping (options.source) == nullptr)
            return failure;

        const auto page = MappingSheet::ofCurrentMap (fileFromArgument (options.source.file).getFileName(),
                                                      juce::Time::getCurrentTime());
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
    auto* command = parser.add_subcommand ("sheet", "draw the mapping sheet of a file, to print");
    command->footer (helpText ({
        "Loads the mapping file as the editor does and draws its mapping sheet: the surface "
        "with every label, and every page of the channel buttons, knobs and jog halves, on one "
        "A4 landscape page that also prints on Letter. OUT.png is 300 dpi, OUT.pdf keeps its "
        "text as text. A folder of that name is refused and left as it is.",
        examples ({ "vexa-cli sheet desk.vexa -o desk.pdf",
                    "vexa-cli sheet desk.vexa -o desk.png" }),
        exitStatus ({ { success, "written" },
                      { failure, "the file did not load, or OUT could not be written" },
                      { badCommandLine, "a bad command line (OUT must end in .png or .pdf)" } }) }));

    options->source.addFileTo (*command);
    command->add_option ("-o", options->output, "the sheet to write, OUT.png or OUT.pdf")->required()->type_name ("OUT");

    return { command, [command, options] { return sheet (*command, *options); } };
}

} // namespace vexa::cli
