#include "HelpText.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace vexa::cli
{

namespace
{
    /** Where the descriptions of options and of subcommands start; a longer name puts
        its description on the next line. */
    constexpr std::size_t optionColumn = 24, subcommandColumn = 12;

    // Empty text gives one empty part, and a trailing separator gives an empty last part; e.g.
    // "a\n\nb" split at "\n\n" gives {"a", "b"}, while "a\n" split at "\n" gives {"a", ""}.
    std::vector<std::string> split (const std::string& text, const std::string& separator)
    {
        std::vector<std::string> parts;
        std::size_t start = 0;

        // Each search resumes after the separator just found, so one separator is never counted
        // twice.
        for (auto at = text.find (separator); at != std::string::npos; at = text.find (separator, start))
        {
            parts.push_back (text.substr (start, at - start));
            start = at + separator.size();
        }

        parts.push_back (text.substr (start));
        return parts;
    }

    std::string joined (const std::vector<std::string>& parts, const std::string& separator)
    {
        std::string text;

        // No separator goes before the first part; an empty list gives an empty string.
        for (std::size_t i = 0; i < parts.size(); ++i)
            text += (i > 0 ? separator : std::string()) + parts[i];

        return text;
    }

    /** One line's words in lines of at most width columns (a longer word on a line of its own). */
    std::vector<std::string> wrappedLine (const std::string& line, std::size_t width)
    {
        std::vector<std::string> lines;
        std::istringstream words (line);
        std::string word, current;

        // Extraction skips any run of whitespace, so several blanks or tabs between words become
        // one blank.
        while (words >> word)
        {
            // A line is closed only when it already holds a word, so a word wider than width stays
            // whole on a line of its own; e.g. at width 10, "aaaa bbbb" is 9 columns, and adding "
            // cc" would make 12, so "cc" starts the next line.
            if (! current.empty() && current.size() + 1 + word.size() > width)
            {
                lines.push_back (current);
                current.clear();
            }

            current += (current.empty() ? "" : " ") + word;
        }

        // Pushed even when empty, so a blank line in the text stays a blank line in the output of
        // wrapped.
        lines.push_back (current);
        return lines;
    }

    /** A name and its description in two columns. */
    std::string row (const std::string& name, const std::string& description, std::size_t column)
    {
        // Without a description the name stands alone on its row.
        if (description.empty())
            return name + "\n";

        // The description gets the columns right of the name column, and its continuation lines
        // are indented to that column; at optionColumn 24 it is wrapped to 56.
        const auto text = wrapped (description, helpWidth - column, column);

        // A name needs two blanks before the description; in the 24 column a 23-character name (25
        // > 24) moves the description to the next line, while a 22-character name keeps it beside.
        if (name.size() + 2 > column)
            return name + "\n" + std::string (column, ' ') + text + "\n";

        return name + std::string (column - name.size(), ' ') + text + "\n";
    }

    /** A one-line description that stands alone, as a sentence. */
    std::string asSentence (std::string text)
    {
        // E.g. "print what the device sends" becomes "Print what the device sends."; text that
        // already ends with a period only gets its first letter raised.
        if (! text.empty() && text.back() != '.')
            text += '.';

        // The cast to unsigned char keeps toupper's argument in range for bytes above 127.
        if (! text.empty())
            text[0] = (char) std::toupper ((unsigned char) text[0]);

        return text;
    }

    // The set is ordered by pointer, so the names are sorted to make the listed order
    // alphabetical.
    std::string namesOf (const std::set<CLI::Option*>& options)
    {
        std::vector<std::string> names;

        for (const auto* option : options)
            names.push_back (option->get_name());

        std::sort (names.begin(), names.end());
        return joined (names, ", ");
    }

    class HelpFormatter : public CLI::Formatter
    {
    public:
        // In Sub mode the base formatter's layout is kept unchanged; every other mode gets the
        // layout below.
        std::string make_help (const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override
        {
            if (mode == CLI::AppFormatMode::Sub)
                return CLI::Formatter::make_help (app, name, mode);

            std::ostringstream out;
            out << make_usage (app, name);

            // The command's description is printed as a sentence and wrapped at full width with no
            // indent.
            if (! app->get_description().empty())
                out << "\n" << wrapped (asSentence (app->get_description()), helpWidth, 0) << "\n";

            out << make_positionals (app)
                << make_groups (app, mode)
                << make_subcommands (app, mode);

            if (! app->get_footer().empty())
                out << "\n" << make_footer (app);

            return out.str();
        }

        std::string make_footer (const CLI::App* app) const override
        {
            // A paragraph without line breaks of its own is wrapped; examples and exit-status
            // paragraphs contain breaks, so they pass through as written.
            auto paragraphs = split (app->get_footer(), "\n\n");

            for (auto& paragraph : paragraphs)
                if (paragraph.find ('\n') == std::string::npos)
                    paragraph = wrapped (paragraph, helpWidth, 0);

            return joined (paragraphs, "\n\n") + "\n";
        }

        std::string make_subcommand (const CLI::App* subcommand) const override
        {
            return row ("  " + subcommand->get_display_name (true), subcommand->get_description(), subcommandColumn);
        }

        std::string make_option (const CLI::Option* option, bool isPositional) const override
        {
            return row ("  " + make_option_name (option, isPositional) + make_option_opts (option),
                        make_option_desc (option), optionColumn);
        }

        /** The value's name and REQUIRED; what the option needs or excludes goes into
            its description, where it does not push the description out of its column. */
        std::string make_option_opts (const CLI::Option* option) const override
        {
            std::string text;

            // Flags have no values, so nothing is added to their names.
            if (option->get_type_size() != 0)
            {
                if (! option->get_type_name().empty())
                    text += " " + option->get_type_name();

                // Marks options that take any number of values, such as a repeatable option, with
                // "...".
                if (option->get_expected_max() == CLI::detail::expected_max_vector_size)
                    text += " ...";

                if (option->get_required())
                    text += " REQUIRED";
            }

            return text;
        }

        std::string make_option_desc (const CLI::Option* option) const override
        {
            auto text = option->get_description();

            // E.g. an option that needs --simulate gets "(only with --simulate)" at the end of its
            // description.
            if (const auto needs = option->get_needs(); ! needs.empty())
                text += " (only with " + namesOf (needs) + ")";

            if (const auto excludes = option->get_excludes(); ! excludes.empty())
                text += " (not with " + namesOf (excludes) + ")";

            return text;
        }
    };
}

std::string wrapped (const std::string& text, std::size_t width, std::size_t indent)
{
    std::vector<std::string> lines;

    for (const auto& line : split (text, "\n"))
        for (const auto& part : wrappedLine (line, width))
            lines.push_back (part);

    return joined (lines, "\n" + std::string (indent, ' '));
}

// Paragraphs are joined by a blank line, which make_footer splits on again.
std::string helpText (std::initializer_list<std::string> paragraphs)
{
    return joined (paragraphs, "\n\n");
}

std::string examples (std::initializer_list<std::string> commandLines)
{
    std::string text ("Examples:");

    for (const auto& line : commandLines)
        text += "\n  " + line;

    return text;
}

std::string exitStatus (std::initializer_list<std::pair<int, std::string>> meanings)
{
    // Five columns is the width of two blanks, a one-digit status and two blanks, so a meaning's
    // continuation lines line up under its first line.
    constexpr std::size_t indent = 5;   // "  0  "
    std::string text ("Exit status:");

    for (const auto& [status, meaning] : meanings)
        text += "\n  " + std::to_string (status) + "  " + wrapped (meaning, helpWidth - indent, indent);

    return text;
}

std::shared_ptr<CLI::Formatter> makeHelpFormatter()
{
    return std::make_shared<HelpFormatter>();
}

} // namespace vexa::cli
