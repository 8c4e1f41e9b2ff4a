#pragma once

#include <deque>

#include "monitor/MonitorEntry.h"

/** The device monitor's list of entries, newest at the back, kept to a fixed number:
    the oldest entry drops when a new one would pass the limit, so a flood of messages
    never grows it. An upload collects its messages in one entry between uploadStarted()
    and uploadEnded(). Message thread only. */
class MonitorLog
{
public:
    static constexpr size_t defaultCapacity = 10000;

    explicit MonitorLog (size_t capacity = defaultCapacity);

    enum class Filter { both, in, out };

    void add (MonitorEntry entry);
    /** Outgoing messages go into one upload entry until uploadEnded(). */
    void uploadStarted (double timeMs);
    void uploadEnded (double timeMs);
    bool isInUpload() const noexcept   { return openUpload >= 0; }

    void clear();

    const std::deque<MonitorEntry>& entries() const noexcept   { return list; }
    size_t size() const noexcept                               { return list.size(); }
    size_t capacity() const noexcept                           { return limit; }
    /** Entries added since the start, dropped ones included: a view sees news by it. */
    juce::uint64 totalAdded() const noexcept                   { return added; }
    /** Every entry keeps the number it was added as (the first ever is 0), whatever drops
        out before it: the number of the oldest entry kept. A view finds an entry by it. */
    juce::uint64 firstNumber() const noexcept                  { return added - list.size(); }

    static bool passes (const MonitorEntry& entry, Filter filter) noexcept;

    /** The entries the filter lets pass, one line each, an upload's messages indented
        under it: what Save Log writes. */
    juce::String textOf (Filter filter) const;

private:
    void dropOldest();

    size_t limit;
    std::deque<MonitorEntry> list;
    long openUpload = -1;   // index of the upload entry being filled
    juce::uint64 added = 0;
};
