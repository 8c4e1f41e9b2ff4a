#pragma once

#include <tarvo_core/tarvo_core.h>

#include "mapping/ControllerMap.h"

#include <array>
#include <mutex>

namespace vexa::sim
{

class SimulatedDevice;

/** The Dorren Zave's receiver of mapping uploads, for tests and `vexa-cli send --simulate`.

    It decodes what arrives on the device's normal-mode output, message by message, the
    way the device's firmware takes it in:

        wake (EF 7F 7F)
        start (F0 1D 03 hi lo flags mode 7F F7)
        522 data messages (9F high-nibble low-nibble): 87 descriptors of six bytes
        wake (EF 7F 7F)
        end (9E 7F 7F)

    Everything else is recorded as a protocol error naming the message's number (counted
    from the upload's wake message, from 1), its bytes and what was wrong: a message out
    of order, a data message on another channel than 16, a nibble above 15, a missing or
    an extra message, a malformed start message. A wake message starts a new upload once
    the previous one has ended.

    All functions may be called from any thread; the decoded state is copied out.
*/
class SimulatedMappingDecoder
{
public:
    using Descriptor = std::array<juce::uint8, 6>;

    static constexpr int numControls = CtMap::numControls;
    static constexpr int numDataMessages = numControls * 6;

    struct StartMessage
    {
        std::vector<juce::uint8> bytes;
        int productId = -1;   // bytes 3 and 4, seven bits each
        int protocol = -1;    // bit 0 of byte 5: 0 MCP, 1 HUI
        int trigger = -1;     // bit 6 of byte 5: 0 "Trigger", 1 "Toggle"
        int modeByte = -1;    // byte 6: a mode's start byte (ControlModes::Row::startByte)
    };

    /** One upload as the device took it in. */
    struct Upload
    {
        bool startSeen = false;
        StartMessage start;
        /** Complete descriptors in arrival order: control id n is entry n - 1. */
        std::vector<Descriptor> descriptors;
        int numDataMessages = 0;
        bool closingWakeSeen = false;
        bool endSeen = false;
        /** Messages of this upload, its first wake message included. */
        int numMessages = 0;

        /** Arrival times in milliseconds after the first wake message. */
        double startTimeMs = 0.0, endTimeMs = 0.0;
        std::vector<double> dataTimesMs;

        /** The descriptor of control id (1 to 87); all 0xFF when it never arrived. */
        Descriptor descriptorOf (int id) const;
    };

    SimulatedMappingDecoder() = default;

    /** Becomes the device's normal-mode receiver. Detach before the decoder goes. */
    void attachTo (SimulatedDevice& device);
    static void detachFrom (SimulatedDevice& device);

    void receive (const juce::MidiMessage& message);

    /** Splits raw MIDI bytes (a recorded stream, without timing) into messages and
        decodes them; bytes that form no complete message are a protocol error. */
    void receiveBytes (const void* data, size_t size);

    /** The upload in progress, or the last one. */
    Upload lastUpload() const;
    /** Uploads that reached their end message. */
    int getNumCompletedUploads() const;
    /** Every message received, in or out of an upload. */
    int getNumMessagesReceived() const;
    juce::StringArray protocolErrors() const;

    /** Forgets everything received so far. */
    void reset();

private:
    enum class State { idle, expectStart, data, expectEnd, ended };

    void receiveLocked (const juce::uint8* bytes, int size, double timeMs);
    void receiveOutsideUpload (const juce::uint8* bytes, int size, double timeMs);
    void receiveStart (const juce::uint8* bytes, int size, double timeMs);
    void receiveData (const juce::uint8* bytes, int size, double timeMs);
    void receiveEnd (const juce::uint8* bytes, int size, double timeMs);
    void endUpload (double timeMs);
    void error (const juce::uint8* bytes, int size, const juce::String& what);
    void beginUpload (double timeMs);
    void decodeStart (const juce::uint8* bytes, int size, double timeMs);
    void decodeData (const juce::uint8* bytes, double timeMs);
    void closeData (const juce::uint8* bytes, int size);

    mutable std::mutex lock;
    State state = State::idle;
    Upload current;
    double uploadStartMs = 0.0;
    std::vector<juce::uint8> pendingBytes;
    int completedUploads = 0;
    int messagesReceived = 0;
    juce::StringArray errors;
};

/** "F0 1D 03 ..." */
juce::String hexBytes (const juce::uint8* bytes, int size);
juce::String hexBytes (const std::vector<juce::uint8>& bytes);
juce::String hexBytes (const SimulatedMappingDecoder::Descriptor& descriptor);

} // namespace vexa::sim
