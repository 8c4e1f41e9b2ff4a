#pragma once

#include <juce_events/juce_events.h>

/** Lets a refused second launch reach the instance that already runs.

    The running instance holds a lock (SingleInstanceLock), which tells a launch that it
    runs but gives no way to tell it about the new launch. The running instance therefore listens
    on a named pipe of its own, and a refused launch sends its command line there.
*/
class RunningInstanceListener final : private juce::InterprocessConnection
{
public:
    /** Starts listening; the callback runs on the message thread for every later launch.
        Made and destroyed on the message thread. */
    explicit RunningInstanceListener (std::function<void (const juce::String&)> onAnotherLaunch,
                                      juce::String pipeName = defaultPipeName());
    ~RunningInstanceListener() override;

    /** From a refused launch: hands the command line to the running instance. */
    static bool notifyRunningInstance (const juce::String& commandLine, const juce::String& pipeName = defaultPipeName());

    /** One pipe per user, so that two users' editors don't see each other: on Linux in
        the user's own folder beside the lock; on Windows named after that folder
        (RunningInstanceLinux.cpp, RunningInstanceWindows.cpp). */
    static juce::String defaultPipeName();

private:
    void listen();
    /** Runs work on the message thread later, unless this listener is gone by then. */
    void onMessageThread (std::function<void (RunningInstanceListener&)> work);
    void connectionMade() override {}
    void connectionLost() override;
    void messageReceived (const juce::MemoryBlock& message) override;

    static constexpr char received[] = "received";
    static constexpr int answerWaitMs = 2000;

    std::function<void (const juce::String&)> callback;
    juce::String pipe;
    std::shared_ptr<RunningInstanceListener*> alive;   // emptied by the destructor
};
