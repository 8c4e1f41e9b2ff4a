/*
 * A ring of fixed size under one mutex: push() copies a message in, and takeAll() copies every
 * held one out, oldest first, then empties the ring.
 */
#include "monitor/IncomingQueue.h"

IncomingQueue::IncomingQueue (size_t capacity)
    : ring (juce::jmax ((size_t) 1, capacity))
{
}

void IncomingQueue::push (const juce::MidiMessage& message, double timeMs)
{
    const std::lock_guard<std::mutex> guard (lock);

    // When the ring is full, head moves past the oldest item so the new message takes its slot.
    if (count == ring.size())
    {
        head = (head + 1) % ring.size();
        --count;
        ++dropped;
    }

    auto& item = ring[(head + count) % ring.size()];
    item.message = message;
    item.timeMs = timeMs;
    ++count;
}

size_t IncomingQueue::takeAll (std::vector<Item>& out)
{
    out.clear();
    const std::lock_guard<std::mutex> guard (lock);

    out.reserve (count);
    for (size_t i = 0; i < count; ++i)
        out.push_back (ring[(head + i) % ring.size()]);

    head = 0;
    count = 0;
    return std::exchange (dropped, (size_t) 0);
}
