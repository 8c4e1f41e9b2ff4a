/*
 * Runs vexa-cli as a child program in the test's folder and gathers its exit code, its output as
 * bytes, as text when valid UTF-8, and its error text without the framework banner. A failed start
 * is a test failure and returns the default run, exit code -1.
 */
#include "CliRun.h"
#include "ChildProgram.h"
#include "TestEntryPoints.h"

#include <gtest/gtest.h>

namespace vexa::test
{

CliRun runCli (const TemporaryFolder& folder, const juce::StringArray& arguments)
{
    ChildProgram::Launch launch;
    launch.program = programBesideTheTests (VEXA_CLI_FILE_NAME);
    launch.arguments = arguments;
    launch.workingDirectory = folder.get();
    // Points the child's machine folders at folder/machine.
    launch.environment.set (testFoldersVariable, folder.file ("machine").getFullPathName());

    const auto child = runChildProgram (launch, 60000);
    CliRun run;

    if (! child.started)
    {
        ADD_FAILURE() << child.problem;
        return run;
    }

    EXPECT_TRUE (child.endedInTime) << child.problem;
    run.exitCode = child.exitCode;
    if (! child.output.isEmpty())   // the framework copies an empty block through a null pointer
        run.outBytes = child.output;
    const auto* text = static_cast<const char*> (run.outBytes.getData());
    // run.out stays empty for binary output.
    if (juce::CharPointer_UTF8::isValidString (text, (int) run.outBytes.getSize()))   // streams are binary
        run.out = child.outputText();
    run.err = withoutFrameworkBanner (child.errorText());
    return run;
}

} // namespace vexa::test
