#pragma once

#include <mutex>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

/** Hands messages from the MIDI thread to the message thread. The MIDI thread holds the
    lock only to copy one message into a ring of fixed size (small messages copy without
    allocating); the message thread takes everything at once on its timer. When the
    message thread falls behind, the oldest messages make room: a monitor keeps the
    newest ones anyway. */
class IncomingQueue
{
public:
    struct Item
    {
        juce::MidiMessage message;
        double timeMs = 0.0;
    };

    explicit IncomingQueue (size_t capacity);

    /** Any thread. */
    void push (const juce::MidiMessage& message, double timeMs);

    /** Moves everything queued into `out` (cleared first), oldest first; returns how many
        messages were dropped since the last call. */
    size_t takeAll (std::vector<Item>& out);

private:
    std::mutex lock;
    std::vector<Item> ring;
    size_t head = 0, count = 0, dropped = 0;
};
