#pragma once

#include <tarvo_core/tarvo_core.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>

namespace vexa::sim
{

/** One thing that goes wrong at one frame of a transfer. */
struct FrameFault
{
    enum class Kind
    {
        noAnswer,       // the frame is taken in, nothing comes back
        lateAnswer,     // the usual answer, after `lateByMs`
        faultReply,     // 9F, the command, 7F
        vanish          // the device disappears (all its ports) instead of answering
    };

    /** The frame: 7F connect, 00 erase, 01 write, 02 reset. */
    juce::uint8 command = 0x7f;
    /** For a write: which write frame of the transfer, counted from 0. */
    int writeIndex = 0;
    Kind kind = Kind::noAnswer;
    double lateByMs = 0.0;
};

/** How the boot loader behaves; the defaults are a well-working device. */
struct BootLoaderBehaviour
{
    /** How long it takes to answer a frame, in milliseconds (0: within microseconds). */
    double replyDelayMs = 1.0;
    bool acknowledgeConnect = true;
    bool acknowledgeErase = true;
    bool acknowledgeReset = true;
    /** Answer the reset with the fault reply 9F 02 7F instead of acknowledging it. */
    bool faultOnReset = false;
    /** Leave the boot loader on a reset. False: the unit answers the reset but starts
        its boot loader again, as one does whose flash holds no whole image (a transfer
        stopped half-way). */
    bool leavesOnReset = true;
    /** Write frames (counted from 0 in the transfer) that are never acknowledged. */
    std::set<int> unacknowledgedWrites;
    /** Write frames answered late: frame index to its reply delay in milliseconds. */
    std::map<int, double> lateWrites;
    /** The device disappears (all its ports) once this many write frames have come in; -1 never. */
    int vanishAfterWrites = -1;
    /** The erase code this model expects in the erase frame. */
    juce::uint8 expectedEraseCode = 0x70;
    /** Goes wrong at one frame, over whatever the settings above say for that frame. */
    std::optional<FrameFault> frameFault;
};

/** The boot loader of a simulated device: it reads the frames a firmware transfer sends,
    the way the device's own loader does, and says how it answers.

    It decodes the byte transport itself (wake message EF 7F 7F, then one byte per Note On
    9F hi lo) rather than trusting the program's encoder, checks every frame (preamble,
    signature, command, length, checksum, block numbers, the wake message in front of the
    command frames, the order connect - erase - write - reset) and records each problem as
    a readable protocol error. It keeps the image in the order the blocks were written.

    Not thread-safe on its own: SimulatedDevice drives it under its lock.
*/
class SimulatedBootLoader
{
public:
    using Behaviour = BootLoaderBehaviour;

    /** One frame as decoded. */
    struct Frame
    {
        juce::uint8 command = 0;
        juce::uint8 parameter = 0;      // byte 15: erase code or block number
        bool valid = false;
        std::chrono::steady_clock::time_point completedAt;
    };

    /** What the device does after a message. */
    struct Response
    {
        std::optional<juce::MidiMessage> reply;
        double replyDelayMs = 0.0;
        bool leaveBootLoader = false;   // after the reply: back to normal operation
        bool vanish = false;            // the device disappears
    };

    SimulatedBootLoader() = default;
    explicit SimulatedBootLoader (Behaviour behaviourToUse) : behaviour (std::move (behaviourToUse)) {}

    /** Feeds one message the device received on its upgrade-mode port. */
    Response receive (const juce::MidiMessage& message);

    Behaviour behaviour;

    /** The image as written: every write frame's 512 data bytes, in order since the last erase or connect. */
    const std::vector<juce::uint8>& image() const noexcept { return written; }
    const std::vector<Frame>& frames() const noexcept { return decodedFrames; }
    const juce::StringArray& protocolErrors() const noexcept { return errors; }
    int getNumWrites() const noexcept { return writes; }
    bool wasErased() const noexcept { return erased; }

private:
    /** The frame in `current` is complete: checks it, records it and answers it. */
    void frameComplete (Response& response);
    /** Records the problem unless the condition holds; returns the condition. */
    bool check (bool condition, const juce::String& problem);
    /** Preamble, signature and checksum of the frame in `current`. */
    bool checkFrameBytes();
    /** The wake message in front of a command frame, the order connect - erase - write -
        reset and each command's parameter. */
    bool checkCommand (const Frame& frame);
    /** What the device does for a valid frame, and its answer. */
    void obey (juce::uint8 command, Response& response);
    /** Connect and erase start the image over. */
    void startNewImage();
    /** Keeps a write frame's 512 data bytes and acknowledges them as the behaviour says. */
    void storeWrite (Response& response);
    void applyFrameFault (juce::uint8 command, Response& response) const;
    void error (const juce::String& text);
    Response answer (juce::uint8 code, juce::uint8 value, double delayMs);

    std::vector<juce::uint8> current;       // bytes of the frame being received
    bool wakeBeforeFrame = false;           // a wake message came since the last frame
    bool connected = false, erased = false;
    int writes = 0;                         // write frames since connect
    int nextBlockNumber = 0;
    int messageCount = 0;

    std::vector<juce::uint8> written;
    std::vector<Frame> decodedFrames;
    juce::StringArray errors;
};

/** The commands of the frames a boot loader received, one letter each: C connect,
    E erase, W write, R reset (? for anything else). */
juce::String commandLetters (const std::vector<SimulatedBootLoader::Frame>& frames);

} // namespace vexa::sim
