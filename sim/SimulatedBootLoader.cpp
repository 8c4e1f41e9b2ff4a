/*
 * Decodes the upgrade-port traffic into frames and answers each one as a device's boot loader
 * would. receive turns each Note On 9F hi lo into one byte of `current`, and a wake message clears
 * that frame. Once the byte count reaches the length the command byte calls for, frameComplete
 * runs every check and records the frame. For a valid frame, obey updates the connected, erased
 * and image state and picks the answer, and applyFrameFault may then override it.
 */
#include "SimulatedBootLoader.h"

namespace vexa::sim
{

namespace
{
    // Written out here, not taken from the program: this is what the device expects.
    constexpr juce::uint8 signature[] = { 0x1d, 0x03, 0x00, 0x49 };
    // A command frame is 10 preamble bytes, 4 signature bytes, command, parameter and checksum
    // (17). A write frame adds byte 16 and 512 data bytes (530). The command sits at index 14, so
    // after 15 bytes the length is known.
    constexpr size_t commandLength = 17, writeLength = 530, headerLength = 15;

    juce::String hex (juce::uint8 byte) { return juce::String::toHexString ((int) byte).paddedLeft ('0', 2).toUpperCase(); }
}

void SimulatedBootLoader::error (const juce::String& text)
{
    // Numbered by the frames already recorded plus one, so a problem found while checking a frame
    // carries that frame's number; frameComplete records the frame only after its checks.
    errors.add ("frame " + juce::String ((int) decodedFrames.size() + 1) + ": " + text);
}

SimulatedBootLoader::Response SimulatedBootLoader::answer (juce::uint8 code, juce::uint8 value, double delayMs)
{
    Response response;
    // Every answer is a Note On 9F carrying the command and a value: 00 for an acknowledgement, 7F
    // for a refusal or fault.
    response.reply = juce::MidiMessage (0x9f, code, value);
    response.replyDelayMs = delayMs;
    return response;
}

SimulatedBootLoader::Response SimulatedBootLoader::receive (const juce::MidiMessage& message)
{
    ++messageCount;
    Response response;

    const auto* raw = message.getRawData();
    const auto length = message.getRawDataSize();

    // The wake message drops a half-received frame and arms wakeBeforeFrame, which checkCommand
    // requires in front of every non-write frame.
    if (length == 3 && raw[0] == 0xef && raw[1] == 0x7f && raw[2] == 0x7f)
    {
        if (! current.empty())
            error ("wake message after " + juce::String ((int) current.size()) + " bytes of a frame; the bytes are dropped");

        current.clear();
        wakeBeforeFrame = true;
        return response;
    }

    // Anything other than a Note On 9F with two nibbles is reported with its bytes and ignored,
    // leaving the frame in progress untouched.
    if (length != 3 || raw[0] != 0x9f || raw[1] > 0x0f || raw[2] > 0x0f)
    {
        juce::String bytes;
        for (int i = 0; i < length; ++i)
            bytes << hex (raw[i]) << " ";
        error ("message " + juce::String (messageCount) + " is not a frame byte: " + bytes.trim());
        return response;
    }

    // Rebuilds the byte from its nibbles: 9F 05 05 gives 0x55.
    current.push_back ((juce::uint8) ((raw[1] << 4) | raw[2]));

    if (current.size() < headerLength)
        return response;

    // The frame closes at exactly this length and `current` is then cleared, so it never grows
    // past it.
    const auto expectedLength = current[14] == 0x01 ? writeLength : commandLength;

    if (current.size() == expectedLength)
        frameComplete (response);

    return response;
}

void SimulatedBootLoader::frameComplete (Response& response)
{
    Frame frame;
    frame.command = current[14];
    frame.parameter = current[15];
    frame.completedAt = std::chrono::steady_clock::now();

    // Every check runs, so that one frame reports all of its problems at once.
    const bool bytesValid = checkFrameBytes();
    const bool commandValid = checkCommand (frame);
    frame.valid = bytesValid && commandValid;
    // Invalid frames are recorded too, so frames() and commandLetters show rejected frames as
    // well.
    decodedFrames.push_back (frame);

    if (frame.valid)
    {
        obey (frame.command, response);
        // Runs after obey so that a configured fault overrides the answer obey chose. Invalid
        // frames never reach it.
        applyFrameFault (frame.command, response);
    }
    else
    {
        response = answer (frame.command, 0x7f, behaviour.replyDelayMs);   // refused
    }

    current.clear();
}

bool SimulatedBootLoader::check (bool condition, const juce::String& problem)
{
    if (! condition)
        error (problem);

    return condition;
}

bool SimulatedBootLoader::checkFrameBytes()
{
    bool valid = true;

    for (size_t i = 0; i < 10; ++i)
        valid &= check (current[i] == 0x55, "preamble byte " + juce::String ((int) i) + " is " + hex (current[i]) + ", not 55");

    for (size_t i = 0; i < 4; ++i)
        valid &= check (current[10 + i] == signature[i], "signature byte " + juce::String ((int) i) + " is " + hex (current[10 + i]));

    // The checksum is the low 8 bits of the sum of every byte but the last: bytes summing to 0x2A3
    // need a last byte of A3.
    unsigned sum = 0;
    for (size_t i = 0; i + 1 < current.size(); ++i)
        sum += current[i];

    valid &= check ((sum & 0xff) == current.back(),
                    "checksum " + hex (current.back()) + ", expected " + hex ((juce::uint8) (sum & 0xff)));
    return valid;
}

bool SimulatedBootLoader::checkCommand (const Frame& frame)
{
    bool valid = true;
    const auto command = frame.command;

    // Only the command frames need the wake message; write frames follow each other.
    if (command != 0x01)
        valid &= check (wakeBeforeFrame, "no wake message in front of command " + hex (command));

    // Cleared after every frame, writes included, so each command frame needs a wake message of
    // its own.
    wakeBeforeFrame = false;

    switch (command)
    {
        case 0x7f: // connect
            return check (frame.parameter == 0x00, "connect parameter " + hex (frame.parameter)) && valid;

        case 0x00: // erase
            valid &= check (connected, "erase before connect");
            return check (frame.parameter == behaviour.expectedEraseCode,
                          "erase code " + hex (frame.parameter) + ", expected " + hex (behaviour.expectedEraseCode)) && valid;

        case 0x01: // write
            valid &= check (connected, "write before connect");
            // nextBlockNumber counts from 0 since the last connect or erase and wraps at 256, so
            // the 257th write must carry block 0 again.
            valid &= check (frame.parameter == (juce::uint8) nextBlockNumber,
                            "block number " + juce::String ((int) frame.parameter) + ", expected " + juce::String (nextBlockNumber & 0xff));
            return check (current[16] == 0x00, "byte 16 of a write frame is " + hex (current[16])) && valid;

        case 0x02: // reset
            return check (frame.parameter == 0x00, "reset parameter " + hex (frame.parameter)) && valid;

        default:
            return check (false, "unknown command " + hex (command));
    }
}

void SimulatedBootLoader::obey (juce::uint8 command, Response& response)
{
    const auto delay = behaviour.replyDelayMs;

    switch (command)
    {
        case 0x7f:
            connected = true;
            // Connect and erase both reset the image, the write count and the expected block
            // number, so a transfer that starts over does not append to the old image.
            startNewImage();
            if (behaviour.acknowledgeConnect)
                response = answer (0x7f, 0x00, delay);
            break;

        case 0x00:
            erased = true;
            startNewImage();
            if (behaviour.acknowledgeErase)
                response = answer (0x00, 0x00, delay);
            break;

        case 0x01:
            storeWrite (response);
            break;

        case 0x02:
            // leaveBootLoader is set whatever the answer, so a faulted or unacknowledged reset can
            // still leave the boot loader.
            connected = false;
            if (behaviour.faultOnReset)
                response = answer (0x02, 0x7f, delay);
            else if (behaviour.acknowledgeReset)
                response = answer (0x02, 0x00, delay);
            response.leaveBootLoader = behaviour.leavesOnReset;
            break;

        default:
            break;
    }
}

void SimulatedBootLoader::startNewImage()
{
    written.clear();
    writes = 0;
    nextBlockNumber = 0;
}

void SimulatedBootLoader::storeWrite (Response& response)
{
    // index is the 0-based write number that unacknowledgedWrites and lateWrites use. By the time
    // the vanish test and applyFrameFault run, writes already counts this frame.
    const auto index = writes++;
    nextBlockNumber = (nextBlockNumber + 1) & 0xff;
    // Bytes 17 to 528 are the data; byte 529, the checksum, is not kept.
    written.insert (written.end(), current.begin() + 17, current.begin() + 17 + 512);

    if (behaviour.vanishAfterWrites >= 0 && writes >= behaviour.vanishAfterWrites)
    {
        response.vanish = true;
        return;
    }

    if (behaviour.unacknowledgedWrites.count (index) != 0)
        return;

    const auto late = behaviour.lateWrites.find (index);
    response = answer (0x01, 0x00, late != behaviour.lateWrites.end() ? late->second : behaviour.replyDelayMs);
}

void SimulatedBootLoader::applyFrameFault (juce::uint8 command, Response& response) const
{
    if (! behaviour.frameFault.has_value())
        return;

    const auto& fault = *behaviour.frameFault;

    // storeWrite has already increased writes, so writeIndex 0 matches the first write frame, when
    // writes is 1.
    if (fault.command != command || (command == 0x01 && fault.writeIndex != writes - 1))
        return;

    using Kind = FrameFault::Kind;

    switch (fault.kind)
    {
        case Kind::noAnswer:
            response.reply.reset();
            break;

        case Kind::lateAnswer:
            response.reply = juce::MidiMessage (0x9f, command, 0x00);
            response.replyDelayMs = fault.lateByMs;
            break;

        case Kind::faultReply:
            response.reply = juce::MidiMessage (0x9f, command, 0x7f);
            break;

        case Kind::vanish:
            response.reply.reset();
            response.vanish = true;
            break;
    }
}

juce::String commandLetters (const std::vector<SimulatedBootLoader::Frame>& frames)
{
    juce::String commands;
    for (const auto& frame : frames)
        commands << (frame.command == 0x7f ? "C" : frame.command == 0x00 ? "E" : frame.command == 0x01 ? "W" : frame.command == 0x02 ? "R" : "?");
    return commands;
}

} // namespace vexa::sim
