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

} // namespace tarvo
