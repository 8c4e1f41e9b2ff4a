#pragma once

#include "SimulatedDevice.h"
#include "SimulatedMappingDecoder.h"

namespace vexa::sim
{

/** The hand on the simulated Dorren Zave: it presses, turns and moves the device's
    controls, and the device sends what the last map uploaded to it says each control
    sends (the decoder keeps that upload, with every descriptor).

    Mackie-protocol maps (descriptor: type, status, number, ...):
    - a button sends status, number, 7F when pressed and status, number, 00 when
      released (a pitch-bend button bends to the top and back to 0);
    - a knob or the jog wheel sends status, number, 01 per step clockwise and 41 per
      step counter-clockwise;
    - the fader sends its position: a pitch bend of 14 bits, or the top 7 bits as the
      value of its note or controller.
    A control whose type is "null" sends nothing.

    HUI maps (control changes on channel 1):
    - a switch sends its zone (controller 0F) and its port (controller 2F, 40 + port
      pressed, the port alone released);
    - a V-pot (knobs, a pan fader) sends controller 40 + channel, 01..3F clockwise,
      41..7F counter-clockwise;
    - a volume fader sends the top 7 bits on controller "channel" and the low 7 bits on
      controller 20 + channel;
    - the jog wheel sends controller 0D, like a V-pot.

    Messages go out on the device's normal-mode input, through the backend's delivery
    thread, in order. Any thread. */
class SimulatedControls
{
public:
    SimulatedControls (SimulatedDevice& device, const SimulatedMappingDecoder& uploads);

    /** Whether a complete upload arrived, so that the controls know what to send. */
    bool hasMap() const;

    /** What the control sends when pressed and released (a button), turned by `steps`
        (a knob or the jog wheel; negative is counter-clockwise) or moved to `position`
        (the fader, 0..16383). Empty for an id outside 1..87, a "null" control or no map. */
    std::vector<juce::MidiMessage> pressAndRelease (int id) const;
    std::vector<juce::MidiMessage> turn (int id, int steps) const;
    std::vector<juce::MidiMessage> moveFader (int position) const;
    /** Whatever suits the control's kind: a press, a step clockwise, the fader to the middle. */
    std::vector<juce::MidiMessage> operate (int id) const;

    /** Sends what operate(id) gives; returns the number of messages sent. */
    int play (int id);
    /** Sends the messages, in order. */
    void send (const std::vector<juce::MidiMessage>& messages);

private:
    struct Mapped
    {
        bool hui = false;
        SimulatedMappingDecoder::Descriptor descriptor {};
    };

    std::optional<Mapped> mappedControl (int id) const;

    SimulatedDevice& device;
    const SimulatedMappingDecoder& uploads;
};

} // namespace vexa::sim
