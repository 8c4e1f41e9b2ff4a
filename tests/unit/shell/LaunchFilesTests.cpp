/*
 * Tests LaunchFiles. fileOf finds the first file that a command line names and resolves it against
 * a given working folder. handoverOf rewrites a launch's command line so that the file still
 * resolves when another instance, running in another folder, reads it. The second test sends that
 * rewritten line through a RunningInstanceListener pipe and resolves it against the root folder.
 * The paths follow the platform through JUCE_WINDOWS.
 */
#include <gtest/gtest.h>

#include "shell/LaunchFiles.h"
#include "shell/RunningInstance.h"
#include "TestSupport.h"

namespace
{
    // Paths as each system writes them: the launch's folder, and what a command line
    // (a terminal, the desktop, the file association) names in it or elsewhere.
    struct LaunchCase { const char* commandLine; const char* file; };

   #if JUCE_WINDOWS
    // The folder the launch ran in, which relative names are resolved against.
    const char* const launchFolder = "C:\\Users\\musician\\maps";
    const char* const rootFolder = "C:\\";
    // Where "my set/live.vexa" lies when named from launchFolder.
    const char* const handedOverFile = "C:\\Users\\musician\\maps\\my set\\live.vexa";

    const LaunchCase launchCases[] = {
        { "mymap.vexa",                                  "C:\\Users\\musician\\maps\\mymap.vexa" },
        { "..\\old\\mymap.vexa",                         "C:\\Users\\musician\\old\\mymap.vexa" },
        { "../old/mymap.vexa",                           "C:\\Users\\musician\\old\\mymap.vexa" },
        { "D:\\shared\\abs.vexa",                        "D:\\shared\\abs.vexa" },
        { "\"C:\\Program Files\\with space.vexa\"",       "C:\\Program Files\\with space.vexa" },
        { "-psn_0_4711 mine.vexa",                       "C:\\Users\\musician\\maps\\mine.vexa" },
        { "file:///D:/shared/from%20desktop.vexa",       "D:\\shared\\from desktop.vexa" },
        { "a.vexa b.vexa",                               "C:\\Users\\musician\\maps\\a.vexa" },   // the first one
    };
   #else
    // The same cases with POSIX paths.
    const char* const launchFolder = "/home/musician/maps";
    const char* const rootFolder = "/";
    const char* const handedOverFile = "/home/musician/maps/my set/live.vexa";

    const LaunchCase launchCases[] = {
        { "mymap.vexa",                       "/home/musician/maps/mymap.vexa" },
        { "../old/mymap.vexa",                "/home/musician/old/mymap.vexa" },
        { "/tmp/abs.vexa",                    "/tmp/abs.vexa" },
        { "\"/tmp/with space.vexa\"",         "/tmp/with space.vexa" },
        { "-psn_0_4711 mine.vexa",            "/home/musician/maps/mine.vexa" },
        { "file:///tmp/from%20desktop.vexa",  "/tmp/from desktop.vexa" },
        { "a.vexa b.vexa",                    "/home/musician/maps/a.vexa" },   // the first one
    };
   #endif
}

TEST (LaunchFiles, TheFileNamedOnTheCommandLine)
{
    const juce::File cwd (launchFolder);

    for (const auto& [commandLine, expected] : launchCases)
        EXPECT_EQ (LaunchFiles::fileOf (commandLine, cwd).getFullPathName(), expected) << commandLine;

    // Empty, blank and option-only command lines give the default juce::File.
    for (const char* none : { "", "   ", "--verbose" })
        EXPECT_EQ (LaunchFiles::fileOf (none, cwd), juce::File()) << none;
}

TEST (LaunchFiles, AHandedOverFileKeepsTheLaunchsWorkingDirectory)
{
    // The second launch runs in another folder than the editor that gets its file.
    const juce::File launchedIn (launchFolder);
    // A folder other than the launch's, so a relative name left in the handover would resolve to
    // the wrong file.
    const juce::File editorFolder (rootFolder);

    const auto handover = LaunchFiles::handoverOf ("\"my set/live.vexa\"", launchedIn);
    // A command line that names no file hands over an empty string.
    EXPECT_EQ (LaunchFiles::handoverOf ("--verbose", launchedIn), "");

    // A random pipe name keeps runs from reaching one another's listeners.
    const auto pipe = "vexa-test-" + juce::String (juce::Random::getSystemRandom().nextInt64());
    juce::StringArray received;
    RunningInstanceListener listener ([&] (const juce::String& commandLine) { received.add (commandLine); }, pipe);

    ASSERT_TRUE (RunningInstanceListener::notifyRunningInstance (handover, pipe));
    // Delivery happens through the message loop, so the test runs it until the line arrives.
    ASSERT_TRUE (vexa::test::runMessageLoopUntil ([&] { return received.size() == 1; }));
    EXPECT_EQ (LaunchFiles::fileOf (received[0], editorFolder).getFullPathName(), handedOverFile);
}
