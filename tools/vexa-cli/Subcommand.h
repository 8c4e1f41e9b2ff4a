#pragma once

#include <functional>

#include <CLI/CLI.hpp>

#include <tarvo_core/tarvo_core.h>

#include "ExitStatus.h"

namespace vexa::cli
{
    /** A subcommand as the parser knows it, and what runs once the line has parsed. */
    struct Subcommand
    {
        CLI::App* parser = nullptr;
        std::function<int()> run;
    };

    // One file each: they add their options to the parser and keep the values the
    // parser fills in for their run function.
    Subcommand addPortsCommand (CLI::App& parser);     // PortsCommand.cpp
    Subcommand addStreamCommand (CLI::App& parser);    // StreamCommand.cpp
    Subcommand addSendCommand (CLI::App& parser);      // SendCommand.cpp
    Subcommand addUpgradeCommand (CLI::App& parser);   // UpgradeCommand.cpp
    Subcommand addWizardCommand (CLI::App& parser);    // WizardCommand.cpp
    Subcommand addShowCommand (CLI::App& parser);      // ShowCommand.cpp
    Subcommand addDiffCommand (CLI::App& parser);      // DiffCommand.cpp
    Subcommand addSheetCommand (CLI::App& parser);     // SheetCommand.cpp
    Subcommand addMonitorCommand (CLI::App& parser);   // MonitorCommand.cpp
    Subcommand addEditorCommand (CLI::App& parser);    // EditorCommand.cpp

    /** A path from the command line; a relative one starts in the working directory. */
    juce::File fileFromArgument (const std::string& path);

    /** For a line that parsed but that the subcommand cannot use: prints the problem and
        the subcommand's help to standard error and returns badCommandLine. */
    int rejectCommandLine (const CLI::App& subcommand, const juce::String& problem);
}
