#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "mapping/ControllerMap.h"

/** What one MIDI message says, read from its raw bytes: the kind, the channel (1 to 16),
    the note or controller number and the value. The device monitor and `vexa-cli
    monitor` show every message through here, so both read a message alike. */
namespace MessageDecoding
{
    enum class Kind { noteOn, noteOff, controlChange, pitchBend, sysEx, other };

    struct Decoded
    {
        Kind kind = Kind::other;
        int channel = 0;   // 1..16; 0 for a System Exclusive message
        int number = 0;    // note or controller number; 0 for pitch bend and SysEx
        int value = 0;     // velocity, controller value, 14-bit bend; length for SysEx
    };

    /** A Note On with velocity 0 is a Note Off, as every device means it. */
    Decoded decode (const juce::uint8* bytes, int size) noexcept;

    /** The HUI protocol's controllers on channel 1: 0x0F chooses a zone, 0x2F then
        presses (0x40 + port) or releases (port) a switch of that zone. */
    constexpr int huiZoneController = 0x0f;
    constexpr int huiPortController = 0x2f;
    constexpr int huiPressedBit = 0x40;

    /** The HUI function of a zone and port ("Edit"); the empty text when the button list
        holds none. */
    juce::String huiFunctionOf (int zone, int port);

    /** The message's meaning for a person: "Note On, channel 1, 50 D(3) Flip, velocity 127",
        "Control Change, channel 1, 15 HUI zone, value 9", "SysEx, 9 bytes". In the HUI
        modes a port message names the function of the zone chosen before it (`huiZone`,
        -1 for none yet). */
    juce::String meaningOf (const Decoded& message, CtMode mode, CtRefs refs, int huiZone);

    /** "90 32 7F" */
    juce::String hexOf (const juce::uint8* bytes, int size);
}
