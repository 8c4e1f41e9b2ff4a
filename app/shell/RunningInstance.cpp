#include "shell/RunningInstance.h"

RunningInstanceListener::RunningInstanceListener (std::function<void (const juce::String&)> onAnotherLaunch,
                                                  juce::String pipeName)
    : juce::InterprocessConnection (true), callback (std::move (onAnotherLaunch)), pipe (std::move (pipeName))
{
    listen();
}

RunningInstanceListener::~RunningInstanceListener()
{
    disconnect();
}

void RunningInstanceListener::listen()
{
    createPipe (pipe, -1, false);
}

void RunningInstanceListener::connectionLost()
{
    // A pipe serves one launch; open it again for the next one.
    listen();
}

void RunningInstanceListener::messageReceived (const juce::MemoryBlock& message)
{
    if (callback)
        callback (message.toString());
}

bool RunningInstanceListener::notifyRunningInstance (const juce::String& commandLine, const juce::String& pipeName)
{
    struct Sender final : juce::InterprocessConnection
    {
        Sender() : juce::InterprocessConnection (false) {}
        ~Sender() override { disconnect(); }
        void connectionMade() override {}
        void connectionLost() override {}
        void messageReceived (const juce::MemoryBlock&) override {}
    };

    Sender sender;
    if (! sender.connectToPipe (pipeName, 1000))
        return false;

    return sender.sendMessage (juce::MemoryBlock (commandLine.toRawUTF8(), commandLine.getNumBytesAsUTF8()));
}
