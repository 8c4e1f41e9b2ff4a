#pragma once

#include <juce_core/juce_core.h>

/** The mapping file named on the command line ("Dorren Zave Vexa FILE.vexa"), as the
    desktop or a terminal starts the program. A relative name means the launch's working
    directory, so a launch that hands its file to the running editor (whose working
    directory may be another) sends it as an absolute path. */
namespace LaunchFiles
{
    /** The first argument that is not an option, as a file; File() when there is none. */
    juce::File fileOf (const juce::String& commandLine, const juce::File& workingDirectory);

    /** The command line to hand to the running editor: the file as an absolute path,
        quoted; empty when the command line names no file. */
    juce::String handoverOf (const juce::String& commandLine, const juce::File& workingDirectory);
}
