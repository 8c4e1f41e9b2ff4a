/*
 * Produces the mapping upload as one fixed sequence. write sends the wake and start messages, then
 * each control's descriptor as nibble packets, then wake and end, calling the optional pause
 * between steps. bytesOf runs the same write into a ByteRecorder and returns its raw bytes without
 * waiting.
 */
#include "upload/MappingStream.h"
#include "upload/UploadMessages.h"

namespace
{
    /** An output that keeps the raw bytes of what is sent to it. */
    class ByteRecorder final : public tarvo::MidiOutputPort
    {
    public:
        juce::String getName() const override { return "recording"; }

        void sendMessageNow (const juce::MidiMessage& message) override
        {
            // Appends each message's raw bytes in send order, with nothing between messages.
            bytes.append (message.getRawData(), (size_t) message.getRawDataSize());
        }

        void sendBlockNow (const juce::MidiBuffer& buffer) override
        {
            // Each event is recorded through sendMessageNow, so a packet's two messages land back
            // to back.
            for (const auto metadata : buffer)
                sendMessageNow (metadata.getMessage());
        }

        juce::MemoryBlock bytes;
    };
}

void MappingStream::write (tarvo::MidiOutputPort& output, const WorkingTables& tables, const CtMap& map,
                           const Pause& pause, int triggerMode)
{
    const auto wait = [&pause] (int milliseconds)
    {
        // With an empty pause the stream runs without waiting, which bytesOf relies on.
        if (pause)
            pause (milliseconds);
    };

    output.sendMessageNow (tarvo::makeWakeMessage());
    output.sendMessageNow (Messages::makeStart (tarvo::Product::dorrenZuza, map.getCtMode(), triggerMode));
    wait (2);

    // Every control in id order, its six bytes in three packets of two; the device
    // needs a millisecond after each packet to store it.
    for (int id = 1; id <= CtMap::numControls; ++id)
    {
        const auto descriptor = Messages::descriptorFor (tables, map, id);

        // Six bytes make three packets, so 87 controls give 261 one-millisecond waits. Adding the
        // 2 and 1 around them makes 264 ms in all.
        for (size_t packet = 0; packet < descriptor.size(); packet += 2)
        {
            juce::MidiBuffer buffer;
            buffer.addEvent (tarvo::makeNibbleMessage (descriptor[packet]), 0);
            buffer.addEvent (tarvo::makeNibbleMessage (descriptor[packet + 1]), 0);
            tarvo::sendMidiBuffer (output, buffer);
            wait (1);
        }
    }

    output.sendMessageNow (tarvo::makeWakeMessage());
    output.sendMessageNow (Messages::makeEnd());
    wait (1);
}

juce::MemoryBlock MappingStream::bytesOf (const WorkingTables& tables, const CtMap& map, int triggerMode)
{
    ByteRecorder recorder;
    write (recorder, tables, map, {}, triggerMode);
    return std::move (recorder.bytes);
}
