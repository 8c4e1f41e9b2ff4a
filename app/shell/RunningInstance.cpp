#include "shell/RunningInstance.h"

RunningInstanceListener::RunningInstanceListener (std::function<void (const juce::String&)> onAnotherLaunch,
                                                  juce::String pipeName)
    : juce::InterprocessConnection (false),
      callback (std::move (onAnotherLaunch)),
      pipe (std::move (pipeName)),
      alive (std::make_shared<RunningInstanceListener*> (this))
{
    listen();
}

RunningInstanceListener::~RunningInstanceListener()
{
    *alive = nullptr;
    disconnect();
}

void RunningInstanceListener::listen()
{
    createPipe (pipe, -1, false);
}

void RunningInstanceListener::onMessageThread (std::function<void (RunningInstanceListener&)> work)
{
    juce::MessageManager::callAsync ([kept = alive, work = std::move (work)]
    {
        if (auto* listener = *kept)
            work (*listener);
    });
}

void RunningInstanceListener::connectionLost()
{
    // A pipe serves one launch; open it again for the next one. The pipe's own thread
    // calls this, and the pipe cannot be made again from its own thread.
    onMessageThread ([] (RunningInstanceListener& listener) { listener.listen(); });
}

void RunningInstanceListener::messageReceived (const juce::MemoryBlock& message)
{
    // Answered here, on the pipe's thread, while the launch still waits for it: the
    // launch may have been started from this program's own message thread (tests do).
    sendMessage (juce::MemoryBlock (received, sizeof (received) - 1));

    onMessageThread ([commandLine = message.toString()] (RunningInstanceListener& listener)
    {
        if (listener.callback)
            listener.callback (commandLine);
    });
}

bool RunningInstanceListener::notifyRunningInstance (const juce::String& commandLine, const juce::String& pipeName)
{
    struct Sender final : juce::InterprocessConnection
    {
        Sender() : juce::InterprocessConnection (false) {}
        ~Sender() override { disconnect(); }
        void connectionMade() override {}
        void connectionLost() override { answered.signal(); }
        void messageReceived (const juce::MemoryBlock&) override { answered.signal(); }
        juce::WaitableEvent answered;
    };

    Sender sender;
    if (! sender.connectToPipe (pipeName, 1000))
        return false;

    if (! sender.sendMessage (juce::MemoryBlock (commandLine.toRawUTF8(), commandLine.getNumBytesAsUTF8())))
        return false;

    // A pipe closed right after the write may take the unread launch with it (Wine drops
    // it), so the launch stays until the running instance says it has it. An older
    // instance says nothing: after the wait the launch counts as delivered, as before.
    sender.answered.wait (answerWaitMs);
    return true;
}
