#pragma once

#include <memory>
#include <vector>

#include <juce_core/juce_core.h>

/** One line of the device monitor: a message that came in from the device or went out
    to it, decoded and, for an incoming one, named by the current map. An upload is one
    entry that holds its messages. */
struct MonitorEntry
{
    enum class Direction { in, out };

    double timeMs = 0.0;                 // juce::Time::currentTimeMillis() when it passed
    Direction direction = Direction::in;
    std::vector<juce::uint8> bytes;      // raw bytes; empty for an upload
    juce::String meaning;                // "Note On, channel 1, ..." or "Upload: ..."

    /** The control of the current map that sends it (0 for none), the others that send
        the same message (panel order), and the text naming them. */
    int controlId = 0;
    std::vector<int> otherControlIds;
    juce::String control;

    /** For an upload: its messages in order, and how long it took. */
    std::shared_ptr<std::vector<MonitorEntry>> uploadMessages;
    double durationMs = 0.0;

    bool isUpload() const noexcept      { return uploadMessages != nullptr; }
    bool isIncoming() const noexcept    { return direction == Direction::in; }
};

namespace MonitorText
{
    /** "12:04:05.123" */
    juce::String timeOf (double timeMs);
    /** One line: time, "in" or "out", hex bytes, meaning and, if any, the control. */
    juce::String lineOf (const MonitorEntry& entry);
}
