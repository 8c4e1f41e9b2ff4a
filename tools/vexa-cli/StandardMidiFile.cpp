#include "StandardMidiFile.h"

#include "upload/MappingStream.h"

namespace vexa::cli
{

namespace
{
    /** An output that notes each message at the time the stream has reached. */
    class TimedRecorder final : public tarvo::MidiOutputPort
    {
    public:
        juce::String getName() const override   { return "Standard MIDI File"; }

        void sendMessageNow (const juce::MidiMessage& message) override
        {
            track.addEvent (message, nowMs);
        }

        void sendBlockNow (const juce::MidiBuffer& buffer) override
        {
            for (const auto metadata : buffer)
                sendMessageNow (metadata.getMessage());
        }

        void pause (int milliseconds)   { nowMs += milliseconds; }

        juce::MidiMessageSequence track;
        double nowMs = 0.0;
    };
}

juce::MemoryBlock standardMidiFileOf (const WorkingTables& tables, const CtMap& map, int triggerMode)
{
    TimedRecorder recorder;
    recorder.track.addEvent (juce::MidiMessage::textMetaEvent (3, "Dorren Zave mapping: " + map.getCtMode().getName()), 0.0);
    recorder.track.addEvent (juce::MidiMessage::tempoMetaEvent (smfMicrosecondsPerQuarterNote), 0.0);

    MappingStream::write (recorder, tables, map, [&recorder] (int milliseconds) { recorder.pause (milliseconds); }, triggerMode);

    // The track ends after the last pause, so a player waits it out before closing the port.
    recorder.track.addEvent (juce::MidiMessage::endOfTrack(), recorder.nowMs);

    juce::MidiFile file;
    file.setTicksPerQuarterNote (smfTicksPerQuarterNote);
    file.addTrack (recorder.track);

    juce::MemoryOutputStream out;
    if (! file.writeTo (out, 0))
        return {};

    return out.getMemoryBlock();
}

} // namespace vexa::cli
