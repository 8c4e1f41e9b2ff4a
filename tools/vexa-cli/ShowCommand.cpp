// vexa-cli show: the 87 controls of a mapping file as the editor shows them.

#include "ControlListing.h"
#include "HelpText.h"
#include "MappingSource.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    // The parser's IsMember check keeps format to table, csv or json.
    struct ShowOptions
    {
        MappingSource source;
        std::string format = "table";
    };

    // Anything other than csv or json falls to table, which after the parser's check means only
    // "table" itself.
    ListingFormat formatNamed (const std::string& name)
    {
        if (name == "csv")   return ListingFormat::csv;
        if (name == "json")  return ListingFormat::json;
        return ListingFormat::table;
    }

    int show (const ShowOptions& options)
    {
        MappingModel model;

        if (! loadMapping (model, options.source))
            return failure;

        // The listing is titled with the file's name without its folder, for example desk.vexa for
        // maps/desk.vexa.
        const auto listing = listCurrentMap (model, fileFromArgument (options.source.file).getFileName());
        std::cout << formatListing (listing, formatNamed (options.format));
        // Flushed before the check so that a write error on standard output shows in the stream's
        // state and becomes failure.
        std::cout.flush();
        return std::cout.good() ? success : failure;
    }
}

Subcommand addShowCommand (CLI::App& parser)
{
    auto options = std::make_shared<ShowOptions>();
    auto* command = parser.add_subcommand ("show", "list the 87 controls of a mapping file");
    command->footer (helpText ({
        "Loads the mapping file as the editor does and lists every control as the editor "
        "shows it: id, the physical control, its kind, the message type, channel and number "
        "(Mackie-protocol modes) or the HUI function and its byte pair (HUI modes), and the "
        "label on the surface. README describes the CSV and JSON.",
        examples ({ "vexa-cli show desk.vexa",
                    "vexa-cli show desk.vexa --format csv > desk.csv" }),
        exitStatus ({ { success, "listed" },
                      { failure, "the file did not load" },
                      { badCommandLine, "a bad command line" } }) }));

    // Only the file argument is added here, where send and stream add the source's options with
    // addOptionsTo.
    options->source.addFileTo (*command);
    command->add_option ("--format", options->format, "table (the default), csv or json")
        ->check (CLI::IsMember ({ "table", "csv", "json" }))->type_name ("FORMAT");

    return { command, [options] { return show (*options); } };
}

} // namespace vexa::cli
