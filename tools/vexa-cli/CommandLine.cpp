#include "CommandLine.h"
#include "HelpText.h"
#include "SoundSystemMessages.h"
#include "Subcommand.h"

#include <VexaVersion.h>

#include <iostream>

namespace vexa::cli
{

namespace
{
    /** "vexa-cli" and the subcommand the line got to, as messages start. */
    std::string commandName (const CLI::App& parser)
    {
        const auto selected = parser.get_subcommands();
        return selected.empty() ? "vexa-cli" : "vexa-cli " + selected.front()->get_name();
    }

    /** A first word that names no subcommand; the parser would only say one is missing. */
    bool namesUnknownSubcommand (const CLI::App& parser, int argc, char** argv)
    {
        if (argc < 2 || argv[1][0] == '-')
            return false;

        const std::string word (argv[1]);
        return parser.get_subcommands ([&word] (const CLI::App* subcommand) { return subcommand->check_name (word); }).empty();
    }

    /** A bad command line: what is wrong, then the help of the command it was for. */
    std::string describeFailure (const CLI::App* parser, const CLI::Error& error)
    {
        return commandName (*parser) + ": " + error.what() + "\n\n" + parser->help();
    }
}

juce::File fileFromArgument (const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}

int rejectCommandLine (const CLI::App& subcommand, const juce::String& problem)
{
    // The parent's help is the selected subcommand's, under its full name.
    const auto* parent = subcommand.get_parent();
    std::cerr << "vexa-cli " << subcommand.get_name() << ": " << problem << "\n\n"
              << (parent != nullptr ? parent->help() : subcommand.help());
    return badCommandLine;
}

int run (int argc, char** argv)
{
    CLI::App parser ("The Dorren Zave Vexa editor's mapping and upgrade code, from a terminal.", "vexa-cli");
    parser.formatter (makeHelpFormatter());   // before the subcommands, which take it over
    parser.footer (helpText ({
        "Run \"vexa-cli COMMAND --help\" for what a command does, its options and examples.",
        "Text output ends its lines the system's way: CR LF on Windows, LF elsewhere. The "
        "bytes of stream go out unchanged on every system.",
        examples ({ "vexa-cli show desk.vexa",
                    "vexa-cli send desk.vexa --port NAME",
                    "vexa-cli diff before.vexa after.vexa" }),
        exitStatus ({ { success, "done" },
                      { failure, "failed, the reason on standard error (diff: the maps differ)" },
                      { badCommandLine, "a bad command line (diff: a file did not load)" },
                      { noMidiOutputs, "ports: the system has no MIDI output" } }) }));
    parser.set_help_flag ("-h,--help", "show this text and exit");   // before the subcommands, which take it over
    parser.set_version_flag ("--version", std::string ("vexa-cli ") + vexa::versionText, "show the program's version");
    // At most one subcommand; none is checked after the parse, so that an unknown
    // option is reported as such rather than as a missing subcommand.
    parser.require_subcommand (0, 1);
    parser.failure_message (describeFailure);

    const Subcommand subcommands[] = {
        addUpgradeCommand (parser),
        addPortsCommand (parser),
        addStreamCommand (parser),
        addSendCommand (parser),
        addWizardCommand (parser),
        addShowCommand (parser),
        addDiffCommand (parser),
        addSheetCommand (parser),
        addMonitorCommand (parser),
        addEditorCommand (parser),
    };

    if (namesUnknownSubcommand (parser, argc, argv))
    {
        std::cerr << "vexa-cli: unknown command '" << argv[1] << "'\n\n" << parser.help();
        return badCommandLine;
    }

    try
    {
        parser.parse (argc, argv);
    }
    catch (const CLI::ParseError& error)
    {
        // --help and --version end the parse as a success; everything else is a bad line.
        return parser.exit (error) == 0 ? success : badCommandLine;
    }

    for (const auto& subcommand : subcommands)
        if (subcommand.parser->parsed())
            return subcommand.run();

    std::cerr << "vexa-cli: name a command\n\n" << parser.help();
    return badCommandLine;
}

int runProcess (int argc, char** argv)
{
    // The tool says itself when there is no MIDI; the sound system's own lines about it
    // would only come first and confuse. Quiet until after the framework has shut down.
    const QuietSoundSystem quietSoundSystem;

    juce::ScopedJuceInitialiser_GUI framework;

    // The tool uses the editor's model, which writes the settings file when it ends;
    // the editor's settings are not the tool's to change.
    tarvo::Settings::setSavingDisabled (true);

    return run (argc, argv);
}

} // namespace vexa::cli
