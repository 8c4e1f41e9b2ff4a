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

    /** Runs vexa-cli in the folder, with the folder's "machine" as every folder of the
        machine it sees (home, settings, runtime), so that anything it read or wrote there
        would show up in the test's own folder. */
    CliRun runCli (const TemporaryFolder& folder, const juce::StringArray& arguments);
}
