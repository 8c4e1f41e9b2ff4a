/*
 * Turns a control id into the MIDI messages the simulated device would send for it, following the
 * last complete map upload the decoder kept. mappedControl supplies the control's descriptor and
 * whether the upload chose HUI (protocol 1). pressAndRelease, turn and moveFader build messages
 * from the descriptor's status and numbers. operate picks one of them by the control's kind, and
 * play and send hand the result to the device's normal port.
 */
#include "SimulatedControls.h"
#include "mapping/ControllerMap.h"

namespace vexa::sim
{

namespace
{
    using Messages = std::vector<juce::MidiMessage>;

    using ControlIds::jogWheel, ControlIds::fader;
    constexpr juce::uint8 huiStatus = 0xb0, huiZone = 0x0f, huiPort = 0x2f, huiJog = 0x0d, huiVpot = 0x40;

    juce::MidiMessage bytes (int a, int b, int c)
    {
        return juce::MidiMessage ((juce::uint8) a, (juce::uint8) b, (juce::uint8) c);
    }

    /** One message per step: 01 clockwise, 41 counter-clockwise. */
    Messages relativeSteps (int status, int number, int steps)
    {
        Messages out;
        // Zero steps give no message; each step is a message of its own with the same value.
        for (int i = 0; i < std::abs (steps); ++i)
            out.push_back (bytes (status, number, steps > 0 ? 0x01 : 0x41));
        return out;
    }

    // A HUI descriptor is a switch when bytes 2 and 4 name the zone and port controllers; the zone
    // number is in byte 3 and the port in the low nibble of byte 5.
    bool isHuiSwitch (const SimulatedMappingDecoder::Descriptor& d)   { return d[2] == huiZone && d[4] == huiPort; }
}

SimulatedControls::SimulatedControls (SimulatedDevice& deviceToPlay, const SimulatedMappingDecoder& decoder)
    : device (deviceToPlay), uploads (decoder)
{
}

bool SimulatedControls::hasMap() const
{
    const auto upload = uploads.lastUpload();
    // Complete means the upload saw both its start and its end and holds one descriptor for each
    // control.
    return upload.endSeen && upload.startSeen && (int) upload.descriptors.size() == SimulatedMappingDecoder::numControls;
}

std::optional<SimulatedControls::Mapped> SimulatedControls::mappedControl (int id) const
{
    const auto upload = uploads.lastUpload();

    if (! hasMap() || ! ControlIds::mapped.contains (id))
        return std::nullopt;

    return Mapped { upload.start.protocol == 1, upload.descriptorOf (id) };
}

std::vector<juce::MidiMessage> SimulatedControls::pressAndRelease (int id) const
{
    const auto control = mappedControl (id);
    if (! control.has_value())
        return {};

    const auto& d = control->descriptor;

    if (control->hui)
    {
        if (! isHuiSwitch (d) || id == jogWheel)
            return {};

        const int port = d[5] & 0x0f;
        // Zone, then the port with 40 set for the press; zone again, then the bare port for the
        // release.
        return { bytes (huiStatus, huiZone, d[3]), bytes (huiStatus, huiPort, 0x40 | port),
                 bytes (huiStatus, huiZone, d[3]), bytes (huiStatus, huiPort, port) };
    }

    const int status = d[1];

    switch (status & 0xf0)
    {
        case 0x90:
        case 0xb0: return { bytes (status, d[2], 0x7f), bytes (status, d[2], 0x00) };
        case 0xe0: return { bytes (status, 0x7f, 0x7f), bytes (status, 0x00, 0x00) };
        default:   return {};
    }
}

std::vector<juce::MidiMessage> SimulatedControls::turn (int id, int steps) const
{
    const auto control = mappedControl (id);
    if (! control.has_value())
        return {};

    const auto& d = control->descriptor;

    if (control->hui)
    {
        if (id == jogWheel)
            return relativeSteps (huiStatus, huiJog, steps);

        return d[2] >= huiVpot ? relativeSteps (huiStatus, d[2], steps) : Messages();
    }

    const int status = d[1];

    switch (status & 0xf0)
    {
        case 0x90:
        case 0xb0: return relativeSteps (status, d[2], steps);
        case 0xe0:
        {
            // Bends from the centre 8192 by 64 per step, clamped to 14 bits: 2 steps give 8320,
            // sent as LSB 00, MSB 41.
            const int bend = juce::jlimit (0, 16383, 8192 + 64 * steps);
            return { bytes (status, bend & 0x7f, bend >> 7) };
        }
        default:   return {};
    }
}

std::vector<juce::MidiMessage> SimulatedControls::moveFader (int position) const
{
    const auto control = mappedControl (fader);
    if (! control.has_value())
        return {};

    const auto& d = control->descriptor;
    position = juce::jlimit (0, 16383, position);

    if (control->hui)
    {
        if (d[2] >= huiVpot)
            return relativeSteps (huiStatus, d[2], 1);   // a pan fader turns like a V-pot

        // Position 8192 sends 40 on the controller in byte 2 and 00 on the one in byte 4.
        return { bytes (huiStatus, d[2], position >> 7), bytes (huiStatus, d[4], position & 0x7f) };
    }

    const int status = d[1];

    switch (status & 0xf0)
    {
        case 0xe0: return { bytes (status, position & 0x7f, position >> 7) };
        case 0x90:
        // Only the top 7 bits are kept: position 8192 sends 40.
        case 0xb0: return { bytes (status, d[2], position >> 7) };
        default:   return {};
    }
}

std::vector<juce::MidiMessage> SimulatedControls::operate (int id) const
{
    if (id == fader)
        return moveFader (8192);

    if (id == jogWheel || controlIsKnob (id))
        return turn (id, 1);

    return pressAndRelease (id);
}

int SimulatedControls::play (int id)
{
    const auto messages = operate (id);
    // The count covers the messages handed to send, even though sendFromNormalPort passes them on
    // only while the device is in normal mode.
    send (messages);
    return (int) messages.size();
}

void SimulatedControls::send (const std::vector<juce::MidiMessage>& messages)
{
    for (const auto& message : messages)
        device.sendFromNormalPort (message);
}

} // namespace vexa::sim
