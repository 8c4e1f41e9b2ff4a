// vexa-cli: the editor's mapping and upgrade code, driven from a terminal.
#include "CommandLine.h"
#include "SoundSystemMessages.h"

int main (int argc, char** argv)
{
    // The tool says itself when there is no MIDI; the sound system's own lines about it
    // would only come first and confuse. Quiet until after the framework has shut down.
    const vexa::cli::QuietSoundSystem quietSoundSystem;

    juce::ScopedJuceInitialiser_GUI framework;

    // The tool uses the editor's model, which writes the settings file when it ends;
    // the editor's settings are not the tool's to change.
    tarvo::Settings::setSavingDisabled (true);

    return vexa::cli::run (argc, argv);
}
