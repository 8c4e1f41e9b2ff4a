/*
 * Decodes a mapping upload one message at a time with a state machine. The decoder stays idle or
 * ended until a wake message, then expects the start message, then data, then the end message
 * after a closing wake. receive stamps live messages with the millisecond counter, while
 * receiveBytes splits a recorded byte stream into messages and feeds them with time zero. Both
 * take the mutex once, and the Locked, receive and decode helpers below assume it is held. Each
 * deviation is added to the error list and decoding goes on; the public getters return copies
 * taken under the same lock.
 */
#include "SimulatedMappingDecoder.h"
#include "mapping/ControllerMap.h"
#include "mapping/MidiStatus.h"
#include "SimulatedDevice.h"

namespace vexa::sim
{

namespace
{
    bool isWake (const juce::uint8* b, int size) { return size == 3 && b[0] == 0xef && b[1] == 0x7f && b[2] == 0x7f; }
    bool isEnd (const juce::uint8* b, int size)  { return size == 3 && b[0] == 0x9e && b[1] == 0x7f && b[2] == 0x7f; }
    // Only the high nibble of the status is compared, so a note-on on any channel passes here;
    // decodeData rejects channels other than 16 afterwards.
    bool isNoteOn (const juce::uint8* b, int size) { return size == 3 && (b[0] & 0xf0) == MidiStatus::note; }
}

// With a group size of 1, toHexString puts a space between bytes, so { 0xf0, 0x1d } becomes "F0
// 1D".
juce::String hexBytes (const juce::uint8* bytes, int size)
{
    return juce::String::toHexString (bytes, size, 1).toUpperCase();
}

juce::String hexBytes (const std::vector<juce::uint8>& bytes)
{
    return hexBytes (bytes.data(), (int) bytes.size());
}

juce::String hexBytes (const SimulatedMappingDecoder::Descriptor& descriptor)
{
    return hexBytes (descriptor.data(), (int) descriptor.size());
}

SimulatedMappingDecoder::Descriptor SimulatedMappingDecoder::Upload::descriptorOf (int id) const
{
    // Control ids count from 1, so id 1 reads descriptors[0]. An id of 0 or below, or one beyond
    // the descriptors received (50 when only 49 arrived), falls through to six 0xFF bytes.
    if (id >= 1 && id <= (int) descriptors.size())
        return descriptors[(size_t) id - 1];

    Descriptor missing;
    missing.fill (0xff);
    return missing;
}

//==============================================================================
void SimulatedMappingDecoder::attachTo (SimulatedDevice& device)
{
    // The lambda captures this, so the decoder has to outlive the registration; detachFrom swaps
    // in an empty function.
    device.setNormalModeReceiver ([this] (const juce::MidiMessage& message) { receive (message); });
}

void SimulatedMappingDecoder::detachFrom (SimulatedDevice& device)
{
    device.setNormalModeReceiver ({});
}

void SimulatedMappingDecoder::receive (const juce::MidiMessage& message)
{
    // The time is read before the lock is taken, so waiting on another thread's call does not
    // delay the recorded arrival.
    const auto now = juce::Time::getMillisecondCounterHiRes();
    const std::lock_guard<std::mutex> guard (lock);
    receiveLocked (message.getRawData(), message.getRawDataSize(), now);
}

void SimulatedMappingDecoder::receiveBytes (const void* data, size_t size)
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto* bytes = static_cast<const juce::uint8*> (data);
    size_t i = 0;

    // Each pass consumes one message: a SysEx up to and including its F7, two bytes for status C0
    // and D0 types, and three for the other channel types. Running status is not supported, so a
    // data byte where a status should be is reported and skipped one byte at a time.
    while (i < size)
    {
        const auto status = bytes[i];
        size_t length = 0;

        if (status == 0xf0)
        {
            const auto* end = std::find (bytes + i, bytes + size, (juce::uint8) 0xf7);

            // A SysEx with no F7 ends the whole parse, and nothing after it is decoded.
            if (end == bytes + size)
            {
                errors.add ("byte " + juce::String ((int) i) + ": System Exclusive message without its F7");
                return;
            }

            // For F0 1D 03 01 02 00 05 7F F7 at i = 0, end points at index 8, giving a length of
            // 9.
            length = (size_t) (end - (bytes + i)) + 1;
        }
        else if (status >= 0x80 && status < 0xf0)
        {
            const auto type = status & 0xf0;
            length = (type == 0xc0 || type == 0xd0) ? 2 : 3;

            // A trailing 9F 03 makes i + 3 exceed size; both bytes are reported and the parse
            // stops.
            if (i + length > size)
            {
                errors.add ("byte " + juce::String ((int) i) + ": the stream ends inside a message ("
                            + hexBytes (bytes + i, (int) (size - i)) + ")");
                return;
            }
        }
        else
        {
            errors.add ("byte " + juce::String ((int) i) + ": " + hexBytes (bytes + i, 1) + " belongs to no message");
            ++i;
            continue;
        }

        // Every byte between the status and the end (F7 for a SysEx) must be a data byte.
        const size_t dataEnd = status == 0xf0 ? length - 1 : length;

        // The final F7 of a SysEx is left out of this check. Only the first stray status byte is
        // reported, and the message is still passed on whole at its full length.
        for (size_t k = 1; k < dataEnd; ++k)
        {
            if (bytes[i + k] >= 0x80)
            {
                errors.add ("byte " + juce::String ((int) (i + k)) + ": status byte inside a message ("
                            + hexBytes (bytes + i, (int) length) + ")");
                break;
            }
        }

        // A recorded stream has no timing, so every time field of an upload decoded this way stays
        // 0.
        receiveLocked (bytes + i, (int) length, 0.0);
        i += length;
    }
}

//==============================================================================
void SimulatedMappingDecoder::receiveLocked (const juce::uint8* b, int size, double timeMs)
{
    // This counts each message, including those rejected outside an upload.
    ++messagesReceived;

    if (state == State::idle || state == State::ended)
    {
        receiveOutsideUpload (b, size, timeMs);
        return;
    }

    // Counting continues from the 1 set in beginUpload for the opening wake, so the start message
    // is numbered 2 in error texts.
    ++current.numMessages;

    switch (state)
    {
        case State::expectStart:  receiveStart (b, size, timeMs); return;
        case State::data:         receiveData (b, size, timeMs); return;
        case State::expectEnd:    receiveEnd (b, size, timeMs); return;
        // Both of these states returned above; they are listed so the switch names every
        // enumerator.
        case State::idle:
        case State::ended:        return;
    }
}

void SimulatedMappingDecoder::receiveOutsideUpload (const juce::uint8* b, int size, double timeMs)
{
    // A wake in the ended state begins a new upload and replaces the previous upload's record in
    // current.
    if (isWake (b, size))
        beginUpload (timeMs);
    else
        errors.add ("(" + hexBytes (b, size) + ") received "
                    + (state == State::idle ? "before the wake message that opens an upload"
                                            : "after the end message"));
}

void SimulatedMappingDecoder::receiveStart (const juce::uint8* b, int size, double timeMs)
{
    // The state moves to data even when the start message is missing or malformed, so one bad
    // start does not stall the rest of the decode.
    state = State::data;

    if (size > 0 && b[0] == 0xf0)
    {
        decodeStart (b, size, timeMs);
        return;
    }

    // The device goes on with the data all the same, so the rest is still decoded.
    error (b, size, "expected the start message");
    receiveData (b, size, timeMs);
}

void SimulatedMappingDecoder::receiveData (const juce::uint8* b, int size, double timeMs)
{
    if (isWake (b, size))
    {
        // After the closing wake, any further note-on gets receiveEnd's "expected the end message"
        // error instead of being decoded.
        closeData (b, size);
        current.closingWakeSeen = true;
        state = State::expectEnd;
    }
    else if (isEnd (b, size))
    {
        // An end message without a closing wake still finishes the upload and counts it as
        // completed, with the error recorded.
        closeData (b, size);
        error (b, size, "end message without the wake message before it");
        endUpload (timeMs);
    }
    else if (isNoteOn (b, size))
    {
        decodeData (b, timeMs);
    }
    else
    {
        error (b, size, "not a data message");
    }
}

void SimulatedMappingDecoder::receiveEnd (const juce::uint8* b, int size, double timeMs)
{
    if (isEnd (b, size))
        endUpload (timeMs);
    else
        error (b, size, "expected the end message after the closing wake message");
}

void SimulatedMappingDecoder::endUpload (double timeMs)
{
    current.endSeen = true;
    // Times are relative to the opening wake; through receiveBytes both values are 0.
    current.endTimeMs = timeMs - uploadStartMs;
    ++completedUploads;
    state = State::ended;
}

void SimulatedMappingDecoder::error (const juce::uint8* b, int size, const juce::String& what)
{
    errors.add ("message " + juce::String (current.numMessages) + " (" + hexBytes (b, size) + "): " + what);
}

void SimulatedMappingDecoder::beginUpload (double timeMs)
{
    // numMessages starts at 1 because the wake that opens the upload arrived before current was
    // cleared.
    current = Upload();
    current.numMessages = 1;
    uploadStartMs = timeMs;
    pendingBytes.clear();
    state = State::expectStart;
}

void SimulatedMappingDecoder::decodeStart (const juce::uint8* b, int size, double timeMs)
{
    auto& start = current.start;
    current.startSeen = true;
    current.startTimeMs = timeMs - uploadStartMs;
    // The raw bytes and startSeen are kept even when the layout check below fails.
    start.bytes.assign (b, b + size);

    if (size != 9 || b[1] != 0x1d || b[2] != 0x03 || b[7] != 0x7f || b[8] != 0xf7)
    {
        error (b, size, "malformed start message, expected F0 1D 03 hi lo flags mode 7F F7");
        return;
    }

    // This combines two seven-bit bytes: hi 0x02 and lo 0x05 give (2 << 7) | 5 = 261.
    start.productId = (b[3] << 7) | b[4];
    start.protocol = b[5] & 0x01;
    start.trigger = (b[5] >> 6) & 0x01;
    start.modeByte = b[6];

    // The mask 0x41 keeps bits 0 and 6. Flags 0x43 leave 0x02 and are reported, but protocol and
    // trigger have already been taken from it.
    if ((b[5] & ~0x41) != 0)
        error (b, size, "flags byte " + hexBytes (b + 5, 1) + " has bits other than protocol (0) and trigger (6)");

    // The device knows its modes by this byte; modes that share it differ in protocol.
    if (const auto* mode = ControlModes::firstWithStartByte (start.modeByte); mode == nullptr)
        error (b, size, "mode byte " + juce::String (start.modeByte) + " is none of "
                            + juce::String (ControlModes::lowestStartByte()) + " to " + juce::String (ControlModes::highestStartByte()));
    else if (! ControlModes::startByteFitsProtocol (start.modeByte, start.protocol))
        error (b, size, juce::String (mode->name) + " mode with the " + PtclName[start.protocol] + " protocol");
}

void SimulatedMappingDecoder::decodeData (const juce::uint8* b, double timeMs)
{
    // The low nibble 0x0f is channel 16. A status of 90 gives channel 1 and is rejected without
    // being counted.
    const int channel = (b[0] & 0x0f) + 1;

    if (channel != 16)
    {
        error (b, 3, "data message on channel " + juce::String (channel) + ", expected channel 16");
        return;
    }

    // Extras are rejected before being counted or stored, so current.numDataMessages never exceeds
    // numDataMessages.
    if (current.numDataMessages >= numDataMessages)
    {
        error (b, 3, "extra data message, all " + juce::String (numDataMessages) + " were already received");
        return;
    }

    // An out-of-range nibble is reported, but the message still counts; masking to four bits below
    // drops the excess bits.
    if (b[1] > 15 || b[2] > 15)
        error (b, 3, "nibble above 15 in data message " + juce::String (current.numDataMessages + 1));

    ++current.numDataMessages;
    current.dataTimesMs.push_back (timeMs - uploadStartMs);
    // For example, 9F 0A 03 yields the byte 0xA3.
    pendingBytes.push_back ((juce::uint8) (((b[1] & 0x0f) << 4) | (b[2] & 0x0f)));

    // Each sixth nibble pair completes a descriptor, so descriptor n holds data messages 6n - 5 to
    // 6n.
    if (pendingBytes.size() == 6)
    {
        Descriptor descriptor;
        std::copy (pendingBytes.begin(), pendingBytes.end(), descriptor.begin());
        current.descriptors.push_back (descriptor);
        pendingBytes.clear();
    }
}

void SimulatedMappingDecoder::closeData (const juce::uint8* b, int size)
{
    const int received = current.numDataMessages;

    // The shortfall is reported once, at the closing wake or end; 500 received out of 510 gives
    // "10 data messages missing".
    if (received < numDataMessages)
        error (b, size, juce::String (numDataMessages - received) + " data messages missing, "
                            + juce::String (received) + " of " + juce::String (numDataMessages) + " received");

    // The device drops a half-received descriptor.
    pendingBytes.clear();
}

//==============================================================================
SimulatedMappingDecoder::Upload SimulatedMappingDecoder::lastUpload() const
{
    const std::lock_guard<std::mutex> guard (lock);
    // A copy is returned, so a caller can read it while decoding goes on in another thread.
    return current;
}

int SimulatedMappingDecoder::getNumCompletedUploads() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return completedUploads;
}

int SimulatedMappingDecoder::getNumMessagesReceived() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return messagesReceived;
}

juce::StringArray SimulatedMappingDecoder::protocolErrors() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return errors;
}

void SimulatedMappingDecoder::reset()
{
    // Unlike beginUpload, this also clears the counters and errors and returns to idle, so the
    // next upload again needs a wake message.
    const std::lock_guard<std::mutex> guard (lock);
    state = State::idle;
    current = Upload();
    uploadStartMs = 0.0;
    pendingBytes.clear();
    completedUploads = 0;
    messagesReceived = 0;
    errors.clear();
}

} // namespace vexa::sim
