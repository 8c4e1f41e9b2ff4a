/*
 * Keeps entries in a deque capped at limit. openUpload indexes the upload entry being filled.
 * While it is set, add() puts outgoing entries into that entry's message list instead of the
 * deque, and incoming ones still append. uploadEnded() counts the collected messages into a
 * summary and closes the upload.
 */
#include "monitor/MonitorLog.h"

MonitorLog::MonitorLog (size_t capacity)
    : limit (juce::jmax ((size_t) 1, capacity))
{
}

void MonitorLog::dropOldest()
{
    list.pop_front();
    // Every index shifts down by one when the front goes, so openUpload is moved to keep pointing
    // at the same entry.
    if (openUpload >= 0)
        --openUpload;   // an upload that drops out of the list stays closed
}

void MonitorLog::add (MonitorEntry entry)
{
    if (openUpload >= 0 && ! entry.isIncoming())
    {
        list[(size_t) openUpload].uploadMessages->push_back (std::move (entry));
        return;
    }

    if (list.size() >= limit)
        dropOldest();

    list.push_back (std::move (entry));
    ++added;
}

void MonitorLog::uploadStarted (double timeMs)
{
    MonitorEntry upload;
    upload.timeMs = timeMs;
    upload.direction = MonitorEntry::Direction::out;
    upload.meaning = "Upload in progress";
    upload.uploadMessages = std::make_shared<std::vector<MonitorEntry>>();

    // Cleared first so that add() appends the upload entry itself rather than nesting it in an
    // earlier open upload. Its index is then its place at the back, after any drop.
    openUpload = -1;
    add (std::move (upload));
    openUpload = (long) list.size() - 1;
}

void MonitorLog::uploadEnded (double timeMs)
{
    if (openUpload < 0)
        return;

    auto& upload = list[(size_t) openUpload];
    const auto& messages = *upload.uploadMessages;
    upload.durationMs = timeMs - upload.timeMs;

    // start, descriptors and end, as the device counts them: a descriptor is six
    // nibble pairs, the start the SysEx, the end the Note On on channel 15.
    int starts = 0, dataMessages = 0, ends = 0;
    for (const auto& m : messages)
    {
        if (m.bytes.size() > 3 && m.bytes[0] == 0xf0)       ++starts;
        else if (m.bytes.size() == 3 && m.bytes[0] == 0x9f) ++dataMessages;
        else if (m.bytes.size() == 3 && m.bytes[0] == 0x9e) ++ends;
    }

    // Six data messages make one descriptor, so 60 of them read as 10 descriptors.
    upload.meaning = "Upload: " + juce::String (starts == 1 ? "start" : juce::String (starts) + " starts") + ", "
                   + juce::String (dataMessages / 6) + " descriptors, " + (ends == 1 ? "end" : juce::String (ends) + " ends")
                   + ", " + juce::String (messages.size()) + " messages in " + juce::String (juce::roundToInt (upload.durationMs)) + " ms";
    openUpload = -1;
}

void MonitorLog::clear()
{
    list.clear();
    openUpload = -1;
}

bool MonitorLog::passes (const MonitorEntry& entry, Filter filter) noexcept
{
    // Filter::in passes incoming entries, Filter::out outgoing ones (uploads included), and
    // Filter::both passes everything.
    return filter == Filter::both || (filter == Filter::in) == entry.isIncoming();
}

juce::String MonitorLog::textOf (Filter filter) const
{
    juce::String text;

    for (const auto& entry : list)
    {
        if (! passes (entry, filter))
            continue;

        text << MonitorText::lineOf (entry) << "\n";

        if (entry.isUpload())
            for (const auto& message : *entry.uploadMessages)
                text << "    " << MonitorText::lineOf (message) << "\n";
    }

    return text;
}
