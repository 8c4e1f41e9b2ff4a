/*
 * Tests the pipe that passes a refused launch's command line to the running instance: each
 * notification reaches the listener in order, and with no listener a notification fails.
 */
#include <gtest/gtest.h>

#include "shell/RunningInstance.h"
#include "TestSupport.h"

TEST (RunningInstance, EachRefusedLaunchReachesTheRunningInstance)
{
    // A random name keeps the pipe from being shared with other runs.
    const auto pipe = "vexa-test-" + juce::String (juce::Random::getSystemRandom().nextInt64());
    juce::StringArray launches;
    RunningInstanceListener listener ([&] (const juce::String& commandLine) { launches.add (commandLine); }, pipe);

    ASSERT_TRUE (RunningInstanceListener::notifyRunningInstance ("--first", pipe));
    ASSERT_TRUE (vexa::test::runMessageLoopUntil ([&] { return launches.size() == 1; }));

    // The pipe is opened again after each launch, so the next one gets through too.
    ASSERT_TRUE (vexa::test::runMessageLoopUntil ([&] { return RunningInstanceListener::notifyRunningInstance ("--second", pipe); }));
    ASSERT_TRUE (vexa::test::runMessageLoopUntil ([&] { return launches.size() == 2; }));
    EXPECT_EQ (launches, juce::StringArray ({ "--first", "--second" }));
}

TEST (RunningInstance, NobodyListeningMeansNoDelivery)
{
    // A name made from the current time, which no listener has opened.
    EXPECT_FALSE (RunningInstanceListener::notifyRunningInstance ("x", "vexa-test-nobody-" + juce::String (juce::Time::currentTimeMillis())));
}
