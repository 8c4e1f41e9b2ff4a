#pragma once

//==============================================================================
// The MIDI message types that the device's controls send, as the status byte of a
// message on channel 1 (the channel goes into the low nibble) and as the type byte
// (the status's high nibble) that the working attribute rows keep.
//==============================================================================

namespace MidiStatus
{
    inline constexpr unsigned char note  = 0x90;
    inline constexpr unsigned char cc    = 0xB0;
    inline constexpr unsigned char pitch = 0xE0;

    /** The type byte of a status byte: 9 note, 11 control change, 14 pitch bend. */
    constexpr unsigned char typeOf (unsigned char status) noexcept   { return (unsigned char) (status >> 4); }
}
