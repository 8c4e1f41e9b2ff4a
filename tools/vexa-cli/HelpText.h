#pragma once

#include <CLI/CLI.hpp>

#include <initializer_list>
#include <memory>
#include <string>

namespace vexa::cli
{
    /** No line of a help text is wider than this: it reads in any terminal. */
    constexpr std::size_t helpWidth = 80;

    /** A footer made of paragraphs. The help layout wraps a paragraph written on one
        line to helpWidth; a paragraph with line breaks of its own (examples, a list) is
        printed as written. */
    std::string helpText (std::initializer_list<std::string> paragraphs);

    /** "Examples:" and the command lines under it, indented, as one paragraph. */
    std::string examples (std::initializer_list<std::string> commandLines);

    /** "Exit status:" and what each status means, a line each, as one paragraph. */
    std::string exitStatus (std::initializer_list<std::pair<int, std::string>> meanings);

    /** The text wrapped at blanks to lines of at most width columns, each line after the
        first indented by indent blanks; its own line breaks are kept. */
    std::string wrapped (const std::string& text, std::size_t width, std::size_t indent);

    /** The help layout of vexa-cli and every subcommand: the usage line first, then what
        the command does, then the arguments, options and subcommands in two columns with
        their descriptions wrapped beside the names (what an option needs or excludes is
        said in words there), then the footer; no line wider than helpWidth. Set on the
        main parser before the subcommands are added: they take it over. */
    std::shared_ptr<CLI::Formatter> makeHelpFormatter();
}
