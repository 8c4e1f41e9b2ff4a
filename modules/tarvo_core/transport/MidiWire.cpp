/*
 * Builds transport messages from two three-byte tables and sends buffers through an output port.
 */
namespace tarvo
{

const juce::uint8 midiExtra[3] = { 0xef, 0x7f, 0x7f };
const juce::uint8 midiTemp[3]  = { 0x9f, 0x00, 0x00 };

juce::MidiMessage makeWakeMessage()
{
    return juce::MidiMessage (midiExtra[0], midiExtra[1], midiExtra[2]);
}

juce::MidiMessage makeNibbleMessage (juce::uint8 byte)
{
    // High nibble first: 0xA5 gives data 0x0A, then 0x05.
    return juce::MidiMessage (midiTemp[0], byte >> 4, byte & 0x0f);
}

void sendMidiBuffer (MidiOutputPort& output, const juce::MidiBuffer& buffer)
{
    output.sendBlockNow (buffer);
}

} // namespace tarvo
