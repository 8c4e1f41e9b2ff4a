// vexa-cli: the editor's mapping and upgrade code, driven from a terminal.
#include "CommandLine.h"

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;

    // The tool uses the editor's model, which writes the settings file when it ends;
    // the editor's settings are not the tool's to change.
    tarvo::Settings::setSavingDisabled (true);

    return vexa::cli::run (argc, argv);
}
