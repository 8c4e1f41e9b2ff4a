/*
 * Keeps its own copy of the map, with its mode, its reference and a MessageSenders table built
 * from it, and reads each message into a MonitorEntry. Every message gets its bytes and meaning.
 * Only incoming ones update the HUI zone and get their sending controls named, so read() must see
 * a stream's messages in order.
 */
#include "monitor/MessageReader.h"
#include "mapping/ControlLabels.h"
#include "mapping/ControlNames.h"

MessageReader::MessageReader (const WorkingTables& tablesToRead, const CtMap& mapToRead)
    : tables (tablesToRead), map (mapToRead)
{
    // The initializer only copies the map; useMap() derives the mode, the reference and the
    // senders table from it.
    useMap (mapToRead);
}

void MessageReader::useMap (const CtMap& mapToRead)
{
    map = mapToRead;
    mode = map.getCtMode();
    refs = CtRefs (map.getState().getProperty (Tags::mck).toString());
    senders = std::make_unique<MessageSenders> (tables, map);
}

juce::String MessageReader::nameOfControl (int id) const
{
    const auto label = ControlLabels::labelOnItsPage (tables, mode, refs, map.getControlById (id)).trim();
    return "#" + juce::String (id) + " " + ControlNames::nameOf (id) + (label.isNotEmpty() ? " [" + label + "]" : juce::String());
}

MonitorEntry MessageReader::read (const juce::MidiMessage& message, MonitorEntry::Direction direction, double timeMs)
{
    return read (message.getRawData(), message.getRawDataSize(), direction, timeMs);
}

MonitorEntry MessageReader::read (const juce::uint8* bytes, int size, MonitorEntry::Direction direction, double timeMs)
{
    MonitorEntry entry;
    entry.timeMs = timeMs;
    entry.direction = direction;
    entry.bytes.assign (bytes, bytes + size);

    const auto decoded = MessageDecoding::decode (bytes, size);
    const bool incoming = direction == MonitorEntry::Direction::in;
    // Outgoing messages are read with -1, so a port message sent to the device never names a zone
    // taken from the device's stream.
    entry.meaning = MessageDecoding::meaningOf (decoded, mode, refs, incoming ? huiZone : -1);

    if (! incoming)
        return entry;

    // The zone is stored after the meaning is built, so a zone message shows as itself. Later port
    // messages on this stream then use it.
    if (mode.isHui() && decoded.kind == MessageDecoding::Kind::controlChange && decoded.channel == 1
        && decoded.number == MessageDecoding::huiZoneController)
        huiZone = decoded.value;

    const auto& ids = senders->sendersOf (decoded, huiZone);

    if (ids.empty())
        return entry;

    entry.controlId = ids.front();
    entry.otherControlIds.assign (ids.begin() + 1, ids.end());
    entry.control = nameOfControl (entry.controlId);

    if (! entry.otherControlIds.empty())
    {
        juce::StringArray others;
        for (auto id : entry.otherControlIds)
            others.add ("#" + juce::String (id));
        entry.control << " (also sent by " << others.joinIntoString (", ") << ")";
    }

    return entry;
}
