#pragma once

#include <tarvo_core/tarvo_core.h>

namespace vexa::cli
{
    /** Why the file a subcommand's -o names cannot take what the subcommand writes,
        asked before anything is loaded; empty when it can. Only a regular file is ever
        replaced: the framework's writer would take an empty folder, a device or a pipe
        of that name away and put the file in its place. */
    juce::String refusalOfOutput (const juce::File& file);
}
