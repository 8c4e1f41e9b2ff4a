#include "CliRun.h"
#include "TestEntryPoints.h"

#include <gtest/gtest.h>

namespace vexa::test
{

namespace
{
    juce::String quoted (const juce::String& text)
    {
        return "'" + text.replace ("'", "'\\''") + "'";
    }
}

CliRun runCli (const TemporaryFolder& folder, const juce::StringArray& arguments)
{
    auto command = "cd " + quoted (folder.get().getFullPathName())
                 + " && " + testFoldersVariable + "=" + quoted (folder.file ("machine").getFullPathName())
                 + " " + quoted (VEXA_CLI_PATH);

    for (const auto& argument : arguments)
        command << " " << quoted (argument);

    command << " >stdout.bin 2>stderr.txt";

    juce::ChildProcess process;
    CliRun run;

    if (! process.start (juce::StringArray { "/bin/sh", "-c", command }, 0))
    {
        ADD_FAILURE() << "could not start " << VEXA_CLI_PATH;
        return run;
    }

    EXPECT_TRUE (process.waitForProcessToFinish (60000));
    run.exitCode = (int) process.getExitCode();
    folder.file ("stdout.bin").loadFileAsData (run.outBytes);
    const auto* text = static_cast<const char*> (run.outBytes.getData());
    if (juce::CharPointer_UTF8::isValidString (text, (int) run.outBytes.getSize()))   // streams are binary
        run.out = juce::String::fromUTF8 (text, (int) run.outBytes.getSize());
    run.err = withoutFrameworkBanner (folder.file ("stderr.txt").loadFileAsString());
    return run;
}

} // namespace vexa::test
