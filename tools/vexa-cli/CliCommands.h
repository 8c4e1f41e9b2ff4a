#pragma once

#include <tarvo_core/tarvo_core.h>

namespace vexa::cli
{
    /** Runs one command line (without the program name); returns the exit status. */
    int run (const juce::StringArray& arguments);

    /** vexa-cli upgrade FIRMWARE.bin ...: the firmware transfer (UpgradeCommand.cpp). */
    int runUpgrade (const juce::StringArray& arguments);

    /** vexa-cli ports, stream and send: MIDI outputs and the mapping upload (MappingCommands.cpp). */
    int runPorts (const juce::StringArray& arguments);
    int runStream (const juce::StringArray& arguments);
    int runSend (const juce::StringArray& arguments);

    /** vexa-cli wizard: the firmware upgrade wizard in a window (WizardCommand.cpp). */
    int runWizard (const juce::StringArray& arguments);
}
