#pragma once

#include "monitor/MessageSenders.h"
#include "monitor/MonitorEntry.h"

/** Reads the messages of one MIDI stream into monitor entries: decodes each one and,
    for an incoming one, names the controls of the map that send it ("#11 Channel button
    3, layer 2 [Mute.3]"). It follows the HUI zone chosen before a port message, so it
    reads the messages of one stream in order. Message thread only (it reads the map and
    the working tables, which must outlive it: the model's). */
class MessageReader
{
public:
    MessageReader (const WorkingTables& tables, const CtMap& map);

    /** Reads the map again after it changed (its mode, reference or controls). */
    void useMap (const CtMap& map);

    MonitorEntry read (const juce::uint8* bytes, int size, MonitorEntry::Direction direction, double timeMs);
    MonitorEntry read (const juce::MidiMessage& message, MonitorEntry::Direction direction, double timeMs);

    /** "#11 Channel button 3, layer 2 [Mute.3]" */
    juce::String nameOfControl (int id) const;

private:
    const WorkingTables& tables;
    CtMap map;
    CtMode mode;
    CtRefs refs;
    std::unique_ptr<MessageSenders> senders;
    int huiZone = -1;
};
