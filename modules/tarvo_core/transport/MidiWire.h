#pragma once

namespace tarvo
{

// The MIDI wire format shared by the mapping upload and the firmware transfer.
//
// The device's receiver listens on channel 16. A stream to it starts with the wake
// message, a pitch bend on channel 16 at its highest value, which makes the receiver
// drop whatever half-received data it still holds. Payload bytes then travel one per
// Note On message on channel 16: the high nibble as the note number, the low nibble as
// the velocity, so every data byte stays a valid 7-bit MIDI data byte.

/** The wake message: EF 7F 7F. */
extern const juce::uint8 midiExtra[3];

/** The template of a byte carried as a Note On on channel 16: 9F, high nibble, low nibble. */
extern const juce::uint8 midiTemp[3];

/** The wake message as a MIDI message. */
juce::MidiMessage makeWakeMessage();

/** One payload byte as its Note On message: 9F, byte >> 4, byte & 0F. */
juce::MidiMessage makeNibbleMessage (juce::uint8 byte);

/** Sends every event of the buffer at once on the output, ignoring their time stamps. */
void sendMidiBuffer (MidiOutputPort& output, const juce::MidiBuffer& buffer);

/** While it lives, the calling thread's sleeps end on time.

    The device needs a pause of a millisecond after each packet of a stream. Linux lets
    a sleeping thread oversleep by its timer slack (50 µs by default) so that wake-ups
    can be batched; over the hundreds of pauses of a stream that makes it several
    percent longer than the device asks for. This object sets the slack to its least
    for its lifetime and then restores it. Windows wakes sleeping threads at its timer's
    tick, 15.6 ms by default: this object asks for 1 ms for its lifetime and gives the
    request back after. (PreciseSleepLinux.cpp, PreciseSleepWindows.cpp)
*/
class ScopedPreciseSleep
{
public:
    ScopedPreciseSleep();
    ~ScopedPreciseSleep();

private:
    long previous = -1;   // Linux: the thread's timer slack; Windows: the resolution asked for

    JUCE_DECLARE_NON_COPYABLE (ScopedPreciseSleep)
};

} // namespace tarvo
