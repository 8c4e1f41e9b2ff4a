// The runner of child programs that the command-line tests stand on: arguments reach the
// program whole (no shell, no quoting a program would split differently), it runs in the
// folder and with the environment it was given, its two outputs come back apart and byte
// for byte, and a program that runs on is ended at the hang guard.
#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "TestSupport.h"

using vexa::test::ChildProgram;
using vexa::test::TemporaryFolder;
using vexa::test::utf8;

namespace
{
    constexpr int runHangGuardMs = 30000;   // each run takes milliseconds

    ChildProgram::Launch child (const juce::StringArray& arguments)
    {
        ChildProgram::Launch launch;
        launch.program = vexa::test::programBesideTheTests (VEXA_TEST_CHILD_FILE_NAME);
        launch.arguments = arguments;
        return launch;
    }


    juce::StringArray zeroSeparated (const juce::MemoryBlock& bytes)
    {
        juce::StringArray parts;
        const auto* data = static_cast<const char*> (bytes.getData());

        for (size_t start = 0, i = 0; i < bytes.getSize(); ++i)
        {
            if (data[i] == '\0')
            {
                parts.add (juce::String::fromUTF8 (data + start, (int) (i - start)));
                start = i + 1;
            }
        }

        return parts;
    }
}

TEST (ChildProgram, ArgumentsArriveWholeWhateverTheyHold)
{
    const juce::StringArray arguments {
        "plain", "two words", "", " ", "\"quoted\"", "say \"hi\" there", "back\\slash", "ends in backslash\\",
        "ends in two\\\\", "\\\"", "a\tb", "$HOME", "%PATH%", "; echo no", "*.vexa", "'single'", "a|b>c<d&e^f",
        utf8 ("caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac.vexa"), "-o", "--help"
    };

    auto launch = child ({ "args" });
    launch.arguments.addArray (arguments);
    const auto run = vexa::test::runChildProgram (launch, runHangGuardMs);

    ASSERT_TRUE (run.started) << run.problem;
    EXPECT_TRUE (run.endedInTime);
    EXPECT_EQ (run.exitCode, 0);
    EXPECT_EQ (zeroSeparated (run.output), arguments);
}

TEST (ChildProgram, RunsInItsFolderWithTheEnvironmentGiven)
{
    TemporaryFolder folder;
    const auto workingFolder = folder.file (utf8 ("with space and \xc3\xbc"));
    ASSERT_TRUE (workingFolder.createDirectory());

    auto inFolder = child ({ "cwd" });
    inFolder.workingDirectory = workingFolder;
    const auto cwd = vexa::test::runChildProgram (inFolder, runHangGuardMs);
    ASSERT_TRUE (cwd.started) << cwd.problem;
    EXPECT_EQ (juce::File (cwd.outputText()), workingFolder);

    struct Case { const char* name; juce::String value; };
    const Case cases[] = {
        { "VEXA_TEST_FOLDERS", workingFolder.getFullPathName() },   // added
        { "PATH",              "replaced for the child" },           // replacing the test's own
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto withEnvironment = child ({ "env", c.name });
        withEnvironment.environment.set (c.name, c.value);
        const auto run = vexa::test::runChildProgram (withEnvironment, runHangGuardMs);
        EXPECT_EQ (run.exitCode, 0);
        EXPECT_EQ (run.outputText(), c.value);
    }

    // The test's own environment reaches the child; its own entries are untouched.
    const auto own = vexa::test::runChildProgram (child ({ "env", "PATH" }), runHangGuardMs);
    EXPECT_EQ (own.outputText(), juce::SystemStats::getEnvironmentVariable ("PATH", {}));
    EXPECT_EQ (vexa::test::runChildProgram (child ({ "env", "VEXA_NOT_SET_ANYWHERE" }), runHangGuardMs).exitCode, 3);
}

TEST (ChildProgram, OutputComesBackByteForByteAndApartFromTheErrors)
{
    const auto run = vexa::test::runChildProgram (child ({ "write", "7" }), runHangGuardMs);

    ASSERT_TRUE (run.started) << run.problem;
    EXPECT_EQ (run.exitCode, 7);

    juce::MemoryBlock expected;
    for (int b = 0; b < 256; ++b)
    {
        const auto byte = (char) b;
        expected.append (&byte, 1);
    }
    expected.append ("\n\r\n", 3);
    EXPECT_EQ (run.output, expected) << "no line end may be translated on standard output";

    EXPECT_EQ (run.errorText(), "first line\nsecond line\n");
}

TEST (ChildProgram, ProgramsThatFillBothOutputsAtOnceEnd)
{
    // More than any pipe holds, on both outputs by turns: a runner that read one output
    // to its end before the other would wait for ever.
    const auto run = vexa::test::runChildProgram (child ({ "flood", "3000000" }), runHangGuardMs);

    ASSERT_TRUE (run.started) << run.problem;
    EXPECT_TRUE (run.endedInTime);
    EXPECT_EQ (run.output.getSize(), 3000000u);
    EXPECT_EQ (run.errors.getSize(), 3000000u);
}

TEST (ChildProgram, TheHangGuardEndsAProgramThatRunsOn)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto run = vexa::test::runChildProgram (child ({ "sleep", "60000" }), 300);
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    ASSERT_TRUE (run.started) << run.problem;
    EXPECT_FALSE (run.endedInTime);
    EXPECT_NE (run.exitCode, 0);
    EXPECT_LT (elapsed, 30000.0) << "the program ran on after the hang guard";
}

TEST (ChildProgram, AProgramEndsWithItsObject)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    {
        const ChildProgram running (child ({ "sleep", "60000" }));
        ASSERT_TRUE (running.hasStarted());
        EXPECT_GT (running.getProcessId(), 0);
    }
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 30000.0);
}

TEST (ChildProgram, AProgramThatIsNotThereDoesNotStart)
{
    TemporaryFolder folder;
    ChildProgram::Launch launch;
    launch.program = folder.file ("no such program");

    const auto run = vexa::test::runChildProgram (launch, runHangGuardMs);
    EXPECT_FALSE (run.started);
    EXPECT_TRUE (run.problem.contains ("no such program")) << run.problem;
}
