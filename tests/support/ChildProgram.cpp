/*
 * Runs a test's child program through the platform layer and collects what it writes. The
 * constructor turns the JUCE launch into plain UTF-8 strings and starts the process. It then sets
 * two threads draining standard output and standard error into separate blocks. waitForEnd waits
 * under the hang guard, joins the readers and moves both blocks into the returned ChildRun. When
 * the start fails, only the problem text is kept and no readers run.
 */
#include "ChildProgram.h"
#include "ChildProcessPlatform.h"
#include "TestSupport.h"

namespace vexa::test
{

namespace
{
    std::string utf8 (const juce::String& text)
    {
        return text.toStdString();
    }

    native::ProgramLaunch nativeLaunch (const ChildProgram::Launch& launch)
    {
        native::ProgramLaunch result;
        result.program = utf8 (launch.program.getFullPathName());

        for (const auto& argument : launch.arguments)
            result.arguments.push_back (utf8 (argument));

        // A default File means no folder was given, so the field stays empty and the child keeps
        // the test's own working folder.
        if (launch.workingDirectory != juce::File())
            result.workingDirectory = utf8 (launch.workingDirectory.getFullPathName());

        for (const auto& name : launch.environment.getAllKeys())
            result.environment.emplace_back (utf8 (name), utf8 (launch.environment[name]));

        return result;
    }

    juce::String textOf (const juce::MemoryBlock& bytes)
    {
        const auto text = juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
       #if JUCE_WINDOWS
        // CR LF pairs become "\n" so that tests compare the same text on both systems.
        return text.replace ("\r\n", "\n");
       #else
        return text;
       #endif
    }
}

juce::String ChildRun::outputText() const   { return textOf (output); }
juce::String ChildRun::errorText() const    { return textOf (errors); }

//==============================================================================
ChildProgram::ChildProgram (const Launch& launch)
{
    std::string why;
    process = native::StartedProcess::start (nativeLaunch (launch), why);

    if (process == nullptr)
    {
        problem = "cannot start " + launch.program.getFullPathName() + ": " + juce::String (why);
        return;
    }

    // Each reader loops until read returns 0, which is the end of that stream. Draining both
    // streams at once keeps a full pipe from blocking the child.
    const auto readAll = [this] (native::Output which, juce::MemoryBlock& into)
    {
        char buffer[16384];

        for (size_t n; (n = process->read (which, buffer, sizeof (buffer))) > 0;)
            into.append (buffer, n);
    };

    outputReader = std::thread (readAll, native::Output::standard, std::ref (output));
    errorReader = std::thread (readAll, native::Output::error, std::ref (errors));
}

ChildProgram::~ChildProgram()
{
    if (process != nullptr)
        process->kill();

    // The outputs end with the process, and the readers with them.
    if (outputReader.joinable())
        outputReader.join();
    if (errorReader.joinable())
        errorReader.join();
}

juce::int64 ChildProgram::getProcessId() const
{
    return process != nullptr ? (juce::int64) process->id() : -1;
}

ChildRun ChildProgram::waitForEnd (int hangGuardMs)
{
    ChildRun run;
    run.problem = problem;

    if (process == nullptr)
        return run;

    run.started = true;
    run.endedInTime = process->waitForEnd (hangGuardMs, run.exitCode);

    // At the guard the process is killed and waited for again, so exitCode and both streams are
    // final before the readers are joined.
    if (! run.endedInTime)
    {
        process->kill();
        process->waitForEnd (-1, run.exitCode);
        run.problem = "the hang guard ended it after " + juce::String (hangGuardMs) + " ms";
    }

    // The readers finish only when the streams close, so the blocks are complete and no longer
    // written when they are moved out.
    outputReader.join();
    errorReader.join();
    run.output = std::move (output);
    run.errors = std::move (errors);
    return run;
}

ChildRun runChildProgram (const ChildProgram::Launch& launch, int hangGuardMs)
{
    return ChildProgram (launch).waitForEnd (hangGuardMs);
}

juce::File programBesideTheTests (const juce::String& fileName)
{
    return thisProgramFile().getSiblingFile (fileName);
}

} // namespace vexa::test
