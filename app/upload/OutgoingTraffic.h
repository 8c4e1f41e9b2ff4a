#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** What the program sends to the device, for whoever watches it (the device monitor).
    The upload reports its start, each message and its end. Listeners are called on the
    sending thread, which for the editor's upload is the message thread. */
namespace OutgoingTraffic
{
    struct Listener
    {
        virtual ~Listener() = default;
        virtual void uploadStarted() = 0;
        virtual void messageSent (const juce::MidiMessage& message) = 0;
        virtual void uploadEnded() = 0;
    };

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void uploadStarted();
    void messageSent (const juce::MidiMessage& message);
    void uploadEnded();
}
