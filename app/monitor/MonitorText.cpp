/*
 * Formats monitor entries as text lines: local time to the millisecond, then direction, then the
 * hex bytes padded to nine characters so the meanings line up, then the meaning, then the control
 * after an arrow.
 */
#include "monitor/MonitorEntry.h"
#include "monitor/MessageDecoding.h"

namespace MonitorText
{

juce::String timeOf (double timeMs)
{
    const juce::Time time ((juce::int64) timeMs);
    return time.formatted ("%H:%M:%S.") + juce::String (time.getMilliseconds()).paddedLeft ('0', 3);
}

juce::String lineOf (const MonitorEntry& entry)
{
    auto line = timeOf (entry.timeMs) + (entry.isIncoming() ? "  in   " : "  out  ");

    if (! entry.isUpload())
        line << MessageDecoding::hexOf (entry.bytes.data(), (int) entry.bytes.size()).paddedRight (' ', 9) << "  ";

    line << entry.meaning;

    if (entry.control.isNotEmpty())
        line << "  ->  " << entry.control;

    return line;
}

} // namespace MonitorText
