#pragma once

// Where the controls of the Dorren Zave sit on the surface view, and which control ids
// they carry. A slot is an on-screen control (0..53, in the order the surface creates
// them, which follows the device's panel drawing); a control id names a physical
// control (1..87) or one of the surface's own paging and lock buttons (100 up).
// Several slots are paged: the same on-screen button shows different ids by layer,
// knob bank or active zoom/direction button (mapping/SurfacePage.h).

#include "mapping/ControlIds.h"

namespace SurfaceSlots
{
    constexpr int numSlots = 54;

    constexpr int firstKnob        = 0;    // the four knobs of the bank, 0..3
    constexpr int firstBelowKnob   = 4;    // the buttons below them, 4..7
    constexpr int firstLayer       = 8;    // layer buttons 1..5, 8..12
    constexpr int mainKnob         = 13;
    constexpr int belowMainKnob    = 14;
    constexpr int bank             = 15;   // "(5-8)"
    constexpr int lock             = 20;
    constexpr int fader            = 21;
    constexpr int faderTouch       = 22;
    constexpr int firstChannel     = 23;   // channel buttons 1..8, 23..30
    constexpr int firstRightColumn = 39;   // 39..44
    constexpr int record           = 45;   // captioned "REC.1"
    constexpr int master           = 46;
    constexpr int leftJog          = 51;
    constexpr int rightJog         = 52;
    constexpr int belowJog         = 53;

    /** The zoom/direction buttons in the order of their ids 108..111: the device has the
        first and third on the left, one above the other, the second and fourth on the right. */
    constexpr int zoomDirection[4] = { 47, 49, 48, 50 };

    /** Slots 16..19, 31..38 and 45 show the transport and channel-strip buttons 41..53, in id order. */
    constexpr int transport[13] = { 16, 17, 18, 19, 31, 32, 45, 33, 34, 35, 36, 37, 38 };

    constexpr int knobsPerBank  = 4;
    constexpr int numLayers     = 5;
    constexpr int channelsPerLayer = ControlIds::channelButtonsPerLayer;

    /** A jog half (0 left, 1 right) as a slot, and the half opposite to it. */
    constexpr int jogHalf (int half) noexcept           { return half == 0 ? leftJog : rightJog; }
    constexpr int oppositeJogHalf (int half) noexcept   { return half == 0 ? rightJog : leftJog; }
}
