/*
 * Builds a lookup from message key to the ids of the controls that send that message. It walks
 * every id in panel order and reads the id's upload descriptor, and HUI maps read the descriptor
 * bytes differently from the others. keyOf() packs a key as status << 8 | number. switchKey() sets
 * bit 16, so HUI switch keys stay apart from those. sendersOf() computes the same key from a
 * decoded message.
 */
#include "monitor/MessageSenders.h"
#include "mapping/WorkingTables.h"
#include "upload/UploadMessages.h"

namespace
{
    // sendersOf() returns this by reference when nothing matches, so it must outlive every call.
    const std::vector<int> none;

    constexpr int huiJogController = 0x0d;
    constexpr int huiVpotBase = 0x40;
}

const std::vector<int>& MessageSenders::panelOrder()
{
    // Ids 54 and 61 exist in every map, but no on-screen control shows them.
    static const std::vector<int> order = []
    {
        std::vector<int> ids;
        for (int id = 1; id <= CtMap::numControls; ++id)
            if (id != 54 && id != 61)
                ids.push_back (id);
        ids.push_back (54);
        ids.push_back (61);
        return ids;
    }();

    return order;
}

MessageSenders::MessageSenders (const WorkingTables& tables, const CtMap& map)
    : hui (map.getCtMode().isHui())
{
    for (int id : panelOrder())
    {
        const auto descriptor = Messages::descriptorFor (tables, map, id);

        if (hui)
            addHui (id, descriptor);
        else
            addMackie (id, descriptor);
    }
}

void MessageSenders::add (int key, int id)
{
    auto& ids = byKey[key];
    // Ids arrive in panel order, so checking only the back is enough to keep one id from being
    // listed twice under one key.
    if (ids.empty() || ids.back() != id)
        ids.push_back (id);
}

void MessageSenders::addMackie (int id, const std::array<juce::uint8, 6>& d)
{
    // Descriptor byte 1 is the status and byte 2 the note or controller number. Example: status
    // 0xB2 with controller 7 gives key 0xB207.
    const int status = d[1];

    switch (status & 0xf0)
    {
        case MidiStatus::note:  add (keyOf (status, d[2]), id); break;
        case MidiStatus::cc:    add (keyOf (status, d[2]), id); break;
        // Pitch bend has no number, so its key uses 0 and the status alone (type and channel)
        // tells controls apart.
        case MidiStatus::pitch: add (keyOf (status, 0), id); break;
        default:                break;   // a control switched to "null" sends nothing
    }
}

void MessageSenders::addHui (int id, const std::array<juce::uint8, 6>& d)
{
    const int cc = MidiStatus::cc;

    if (id == ControlIds::jogWheel)
    {
        add (keyOf (cc, huiJogController), id);
    }
    else if (d[2] == MessageDecoding::huiZoneController && d[4] == MessageDecoding::huiPortController)
    {
        add (switchKey (d[3], d[5]), id);
    }
    else if (d[2] >= huiVpotBase)
    {
        add (keyOf (cc, d[2]), id);
    }
    else
    {
        // A volume fader: high part on controller "channel", low part on 0x20 + channel.
        add (keyOf (cc, d[2]), id);
        add (keyOf (cc, d[4]), id);
    }
}

const std::vector<int>& MessageSenders::sendersOf (const MessageDecoding::Decoded& m, int huiZone) const
{
    using Kind = MessageDecoding::Kind;
    int key = -1;
    const int channelBits = m.channel - 1;

    switch (m.kind)
    {
        case Kind::noteOn:
        case Kind::noteOff:   key = keyOf (MidiStatus::note | channelBits, m.number); break;
        case Kind::pitchBend: key = keyOf (MidiStatus::pitch | channelBits, 0); break;
        case Kind::controlChange:
            // A port message with no zone before it maps to no key, and a zone message itself
            // belongs to no control.
            if (hui && m.number == MessageDecoding::huiPortController)
                key = huiZone >= 0 ? switchKey (huiZone, m.value) : -1;
            else if (! (hui && m.number == MessageDecoding::huiZoneController))
                key = keyOf (MidiStatus::cc | channelBits, m.number);
            break;
        case Kind::sysEx:
        case Kind::other:     break;
    }

    if (key < 0)
        return none;

    const auto found = byKey.find (key);
    return found != byKey.end() ? found->second : none;
}
