// vexa-cli: the editor's mapping and upgrade code, driven from a terminal.
#include "CliCommands.h"

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;

    // The tool uses the editor's model, which writes the settings file when it ends;
    // the editor's settings are not the tool's to change.
    tarvo::Settings::setSavingDisabled (true);

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    return vexa::cli::run (arguments);
}
