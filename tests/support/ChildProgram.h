#pragma once

#include <tarvo_core/tarvo_core.h>

#include <memory>
#include <thread>

namespace vexa::test
{

namespace native { class StartedProcess; }

/** What a child program left: how it ended and what it wrote. */
struct ChildRun
{
    bool started = false;        // when not, `problem` says why
    bool endedInTime = false;    // when not, the hang guard ended it
    int exitCode = -1;
    juce::MemoryBlock output;    // standard output, byte for byte
    juce::MemoryBlock errors;    // standard error, byte for byte
    juce::String problem;

    /** Standard output and standard error as text (UTF-8), each line ending in "\n"
        (Windows programs end their text lines in CR LF). */
    juce::String outputText() const;
    juce::String errorText() const;
};

/** A program that a test starts as a process of its own, on Linux and on Windows alike:
    the program's file and a list of arguments, no shell between (nothing in an argument
    is interpreted, whatever characters it has), in a working folder, with entries added
    to the test's own environment (TestEntryPoints.h names the one for the test entry
    points). Its input is empty; standard output and standard error are kept apart, read
    while it runs so that it never waits on a full pipe. Platform code sits in
    ChildProcessLinux.cpp and ChildProcessWindows.cpp. */
class ChildProgram
{
public:
    struct Launch
    {
        juce::File program;
        juce::StringArray arguments;
        juce::File workingDirectory;          // none: the test's own
        juce::StringPairArray environment;    // name, value
    };

    /** Starts it. */
    explicit ChildProgram (const Launch& launch);

    /** Ends it if it still runs, and waits for it. */
    ~ChildProgram();

    bool hasStarted() const noexcept { return process != nullptr; }
    juce::int64 getProcessId() const;

    /** Waits for its end; at the hang guard it is ended (endedInTime is then false). What
        it wrote is whole either way. Called once. */
    ChildRun waitForEnd (int hangGuardMs);

private:
    std::unique_ptr<native::StartedProcess> process;
    juce::String problem;
    std::thread outputReader, errorReader;
    juce::MemoryBlock output, errors;   // each written by its reader until it is joined

    JUCE_DECLARE_NON_COPYABLE (ChildProgram)
};

/** Starts the program and waits for its end (see ChildProgram). */
ChildRun runChildProgram (const ChildProgram::Launch& launch, int hangGuardMs);

/** A program built beside the test binary: the test entry points, the test child. */
juce::File programBesideTheTests (const juce::String& fileName);

} // namespace vexa::test
