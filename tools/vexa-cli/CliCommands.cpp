/*
 * Turns vexa-cli's command line into one action and an exit code. run looks only at the first
 * argument: it prints the usage or the version itself, or it hands the remaining arguments to the
 * runner for the named command. No arguments gives 1, help or version gives 0, and an unknown
 * command gives 2.
 */
#include "CliCommands.h"

#include <VexaVersion.h>

#include <iostream>

namespace vexa::cli
{

namespace
{
    // The same text goes to standard output for help and to standard error after an unknown
    // command.
    const char* const usage =
        "Usage: vexa-cli COMMAND [OPTIONS]\n"
        "\n"
        "The Dorren Zave Vexa editor's mapping and upgrade code, from a terminal.\n"
        "\n"
        "Commands:\n"
        "  --help       show this text\n"
        "  --version    show the program's version\n"
        "  upgrade      write a firmware image to the device (upgrade --help)\n"
        "  ports        list the MIDI outputs and inputs (ports --help)\n"
        "  stream       write the upload of a mapping file as MIDI bytes (stream --help)\n"
        "  send         upload a mapping file to the device (send --help)\n"
        "  wizard       open the firmware upgrade wizard in a window (wizard --help)\n";
}

int run (const juce::StringArray& arguments)
{
    if (arguments.isEmpty() || arguments[0] == "--help" || arguments[0] == "-h")
    {
        std::cout << usage;
        // A bare call prints the usage but fails with 1, while an explicit --help or -h succeeds
        // with 0.
        return arguments.isEmpty() ? 1 : 0;
    }

    if (arguments[0] == "--version")
    {
        std::cout << "vexa-cli " << vexa::versionText << "\n";
        return 0;
    }

    // Each runner gets a copy of the arguments without the command's name, so "upgrade --help"
    // passes just {"--help"}. A --help after a command never reaches the check above, because only
    // arguments[0] is compared there.
    if (arguments[0] == "upgrade")   return runUpgrade (juce::StringArray (arguments.strings.begin() + 1, arguments.size() - 1));
    if (arguments[0] == "ports")     return runPorts (juce::StringArray (arguments.strings.begin() + 1, arguments.size() - 1));
    if (arguments[0] == "stream")    return runStream (juce::StringArray (arguments.strings.begin() + 1, arguments.size() - 1));
    if (arguments[0] == "send")      return runSend (juce::StringArray (arguments.strings.begin() + 1, arguments.size() - 1));
    if (arguments[0] == "wizard")    return runWizard (juce::StringArray (arguments.strings.begin() + 1, arguments.size() - 1));

    // Exit code 2 keeps an unknown command apart from the 1 of an empty call.
    std::cerr << "vexa-cli: unknown command '" << arguments[0] << "'\n" << usage;
    return 2;
}

} // namespace vexa::cli
