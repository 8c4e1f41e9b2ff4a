// vexa-cli's command line: help and version for every subcommand, and the exit status
// 2 with the reason for every line it cannot run, before anything is loaded or written.
#include <gtest/gtest.h>

#include "CliRun.h"

#include <VexaVersion.h>

using vexa::test::runCli;
using vexa::test::TemporaryFolder;

// Each line must exit 0, print its expected text to standard output and leave standard error
// empty; the last row shows help is given even beside an unknown option.
TEST (CliCommandLine, HelpAndVersionExitZeroOnStandardOutput)
{
    TemporaryFolder folder;

    // The version row matches the whole line, trailing newline included.
    const struct { juce::StringArray arguments; juce::String shown; } cases[] = {
        { { "--help" },             "Subcommands:" },
        { { "-h" },                 "Subcommands:" },
        { { "--version" },          juce::String ("vexa-cli ") + vexa::versionText + "\n" },
        { { "upgrade", "--help" },  "Usage: vexa-cli upgrade" },
        { { "ports", "--help" },    "Usage: vexa-cli ports" },
        { { "stream", "-h" },       "Usage: vexa-cli stream" },
        { { "send", "--help" },     "Usage: vexa-cli send" },
        { { "wizard", "--help" },   "Usage: vexa-cli wizard" },
        // Help wins over a line that would not run.
        { { "send", "--help", "--bogus" }, "Usage: vexa-cli send" },
    };

    for (const auto& c : cases)
    {
        // The joined line labels each failure so the failing row can be told apart.
        const auto line = c.arguments.joinIntoString (" ");
        const auto run = runCli (folder, c.arguments);

        EXPECT_EQ (run.exitCode, 0) << line;
        EXPECT_TRUE (run.out.contains (c.shown)) << line << ": " << run.out;
        EXPECT_EQ (run.err, "") << line;
    }
}

// Runs help for the top level, the empty command, and for every subcommand, and checks the same
// layout rules on each.
TEST (CliCommandLine, EveryHelpReadsInLinesOfEightyColumnsAndListsItsExitStatus)
{
    TemporaryFolder folder;

    const juce::StringArray commands { "", "upgrade", "ports", "stream", "send", "wizard", "show", "diff", "sheet", "monitor", "editor" };

    for (const auto& command : commands)
    {
        SCOPED_TRACE (command.isEmpty() ? "vexa-cli" : command);
        // An empty command asks plain --help; any other asks COMMAND --help.
        const auto run = runCli (folder, command.isEmpty() ? juce::StringArray { "--help" } : juce::StringArray { command, "--help" });
        ASSERT_EQ (run.exitCode, 0);

        const auto lines = juce::StringArray::fromLines (run.out);
        // The first line must be the usage of that command, with "vexa-cli" alone for the top
        // level.
        EXPECT_TRUE (lines[0].startsWith ("Usage: vexa-cli" + (command.isEmpty() ? juce::String() : " " + command))) << run.out;
        EXPECT_TRUE (run.out.endsWith ("\n")) << "the next prompt would start on its last line";

        for (const auto& line : lines)
            EXPECT_LE (line.length(), 80) << line;

        // What an option needs or excludes is said in its description, not wedged
        // between the option and its description.
        EXPECT_FALSE (run.out.contains ("Needs:") || run.out.contains ("Excludes:")) << run.out;
        // Every help lists exit statuses 0 and 2; status 3 is checked for ports alone, after the
        // loop.
        EXPECT_TRUE (run.out.contains ("\nExit status:\n  0  ")) << run.out;
        EXPECT_TRUE (run.out.contains ("\n  2  a bad command line")) << run.out;
    }

    EXPECT_TRUE (runCli (folder, { "ports", "--help" }).out.contains ("\n  3  no MIDI output\n"));
}

// Each line is refused before anything runs: exit 2, nothing on standard output, and standard
// error naming the offending part and showing the usage.
TEST (CliCommandLine, LinesItCannotRunExitTwoNamingTheProblem)
{
    TemporaryFolder folder;
    // A file under the image's name exists, so the upgrade rows fail on their options, not on a
    // missing file.
    folder.file ("dorren_zuza_1.0.bin").replaceWithText ("not a real image");

    // The empty line is checked only for the "vexa-cli:" prefix; --fast and --dump-sent are
    // refused without --simulate.
    const struct { juce::StringArray arguments; const char* named; } cases[] = {
        { {},                                                       "vexa-cli:" },
        { { "bogus" },                                              "bogus" },
        { { "--bogus" },                                            "--bogus" },
        { { "stream", "my.vexa", "--bogus" },                       "--bogus" },
        { { "stream", "my.vexa", "-o" },                            "-o" },
        { { "stream", "one.vexa", "two.vexa" },                     "two.vexa" },
        { { "ports", "extra" },                                     "extra" },
        { { "send", "my.vexa" },                                    "--port NAME, or use --simulate" },
        { { "upgrade" },                                            "FIRMWARE.bin" },
        { { "upgrade", "dorren_zuza_1.0.bin", "--pid", "abc" },     "--pid" },
        { { "upgrade", "dorren_zuza_1.0.bin", "--fast" },           "--simulate" },
        { { "upgrade", "dorren_zuza_1.0.bin", "--dump-sent", "sent.bin" }, "--simulate" },
        { { "wizard", "--server" },                                 "--server" },
    };

    for (const auto& c : cases)
    {
        const auto line = c.arguments.joinIntoString (" ");
        const auto run = runCli (folder, c.arguments);

        EXPECT_EQ (run.exitCode, 2) << line;
        // An error must leave nothing on standard output that a script could read as a result.
        EXPECT_EQ (run.out, "") << line;
        EXPECT_TRUE (run.err.contains (c.named)) << line << ": " << run.err;
        EXPECT_TRUE (run.err.contains ("Usage: vexa-cli")) << line << ": " << run.err;
    }

    // Nothing ran: no dump, no stream file.
    EXPECT_FALSE (folder.file ("sent.bin").exists());
}
