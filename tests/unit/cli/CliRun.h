#pragma once

#include "TestSupport.h"

namespace vexa::test
{
    /** What one run of vexa-cli left: its exit code, its standard output (as bytes, and
        as text when it is text) and its standard error. */
    struct CliRun
    {
        int exitCode = -1;
        juce::String out, err;
        juce::MemoryBlock outBytes;
    };

    /** Runs vexa-cli in the folder, with the folder's "home" as its home directory, so
        that anything it wrote into the user's settings would show up there. */
    CliRun runCli (const TemporaryFolder& folder, const juce::StringArray& arguments);
}
