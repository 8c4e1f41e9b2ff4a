#include <gtest/gtest.h>

#include "TestSupport.h"
#include "shell/LaunchFiles.h"
#include "shell/RunningInstance.h"

TEST (LaunchFiles, TheFileNamedOnTheCommandLine)
{
    const juce::File cwd ("/home/musician/maps");

    const std::pair<const char*, const char*> cases[] = {
        { "mymap.vexa",                       "/home/musician/maps/mymap.vexa" },
        { "../old/mymap.vexa",                "/home/musician/old/mymap.vexa" },
        { "/tmp/abs.vexa",                    "/tmp/abs.vexa" },
        { "\"/tmp/with space.vexa\"",         "/tmp/with space.vexa" },
        { "-psn_0_4711 mine.vexa",            "/home/musician/maps/mine.vexa" },
        { "file:///tmp/from%20desktop.vexa",  "/tmp/from desktop.vexa" },
        { "a.vexa b.vexa",                    "/home/musician/maps/a.vexa" },   // the first one
    };

    for (const auto& [commandLine, expected] : cases)
        EXPECT_EQ (LaunchFiles::fileOf (commandLine, cwd).getFullPathName(), expected) << commandLine;

    for (const char* none : { "", "   ", "--verbose" })
        EXPECT_EQ (LaunchFiles::fileOf (none, cwd), juce::File()) << none;
}

TEST (LaunchFiles, AHandedOverFileKeepsTheLaunchsWorkingDirectory)
{
    // The second launch runs in another folder than the editor that gets its file.
    const juce::File launchFolder ("/home/musician/maps");
    const juce::File editorFolder ("/");

    const auto handover = LaunchFiles::handoverOf ("\"my set/live.vexa\"", launchFolder);
    EXPECT_EQ (LaunchFiles::handoverOf ("--verbose", launchFolder), "");

    const auto pipe = "vexa-test-" + juce::String (juce::Random::getSystemRandom().nextInt64());
    juce::StringArray received;
    RunningInstanceListener listener ([&] (const juce::String& commandLine) { received.add (commandLine); }, pipe);

    ASSERT_TRUE (RunningInstanceListener::notifyRunningInstance (handover, pipe));
    ASSERT_TRUE (vexa::test::runMessageLoopUntil ([&] { return received.size() == 1; }));
    EXPECT_EQ (LaunchFiles::fileOf (received[0], editorFolder).getFullPathName(), "/home/musician/maps/my set/live.vexa");
}
