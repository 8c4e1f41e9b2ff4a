#pragma once

#include <unordered_map>
#include <vector>

#include "mapping/ControllerMap.h"
#include "monitor/MessageDecoding.h"

struct WorkingTables;

/** Which controls of a map send a message: the answer to "what did I just touch?".

    Built from the descriptors the map's upload gives the device (UploadMessages.h), so
    it knows exactly what the device was told each control sends:

    - Mackie-protocol modes: a control sends its status byte (type and channel) with its
      note or controller number; a pitch-bend control is known by its channel alone.
    - HUI modes (control changes on channel 1): a switch presses and releases its zone and
      port, a V-pot (the knobs, a pan fader) turns controller 0x40 + channel, a volume
      fader moves controllers channel and 0x20 + channel, the jog wheel turns controller
      0x0D.

    Lists are in panel order: the controls the surface shows by ascending id, then the
    two it does not show (54, 61). Building reads the working tables,
    so it belongs on the message thread; a built table is read-only. */
class MessageSenders
{
public:
    MessageSenders (const WorkingTables& tables, const CtMap& map);

    /** The controls that send the message, in panel order; empty for none. A HUI port
        message needs the zone chosen before it (-1 for none). */
    const std::vector<int>& sendersOf (const MessageDecoding::Decoded& message, int huiZone) const;

    bool isHui() const noexcept   { return hui; }

    /** Every control id, in panel order. */
    static const std::vector<int>& panelOrder();

private:
    static int keyOf (int status, int number) noexcept   { return (status << 8) | number; }
    static int switchKey (int zone, int port) noexcept   { return 0x10000 | (zone << 8) | (port & 0x0f); }
    void add (int key, int id);
    void addMackie (int id, const std::array<juce::uint8, 6>& descriptor);
    void addHui (int id, const std::array<juce::uint8, 6>& descriptor);

    bool hui = false;
    std::unordered_map<int, std::vector<int>> byKey;
};
