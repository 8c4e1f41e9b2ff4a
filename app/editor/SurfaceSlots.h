#pragma once

// Where the controls of the Dorren Zave sit on the surface view, and which control ids
// they carry. A slot is an on-screen control (0..53, in the order the surface creates
// them, which follows the device's panel drawing); a control id names a physical
// control (1..87) or one of the surface's own paging and lock buttons (100 up).
// Several slots are paged: the same on-screen button shows different ids by layer,
// knob bank or active zoom/direction button (SurfacePaging.h).

/** A closed run of control ids. */
struct ControlIdRange
{
    int first, last;

    constexpr bool contains (int id) const noexcept   { return first <= id && id <= last; }
    /** Position of an id inside the run, 0 for the first. */
    constexpr int offsetOf (int id) const noexcept    { return id - first; }
    constexpr int size() const noexcept               { return last - first + 1; }
};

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
    constexpr int channelsPerLayer = 8;

    /** A jog half (0 left, 1 right) as a slot, and the half opposite to it. */
    constexpr int jogHalf (int half) noexcept           { return half == 0 ? leftJog : rightJog; }
    constexpr int oppositeJogHalf (int half) noexcept   { return half == 0 ? rightJog : leftJog; }
}

namespace ControlIds
{
    constexpr ControlIdRange mapped         { 1, 87 };     // every physical control
    constexpr ControlIdRange channelButtons { 1, 40 };     // eight per layer, five layers
    constexpr ControlIdRange transport      { 41, 53 };
    constexpr ControlIdRange rightColumn    { 55, 60 };
    constexpr int belowMainKnob = 62;
    constexpr ControlIdRange belowKnobsBank1 { 63, 66 };   // below knobs 1-4
    constexpr int belowJog = 67;
    constexpr ControlIdRange jogPairs       { 68, 71 };    // the jog halves while a zoom/direction button is active
    constexpr ControlIdRange jogPairOf12    { 68, 69 };    // shown for zoom/direction buttons 1 and 2
    constexpr ControlIdRange jogPairOf34    { 70, 71 };    // shown for zoom/direction buttons 3 and 4
    constexpr ControlIdRange belowKnobsBank2 { 72, 75 };   // below knobs 5-8
    constexpr int mainKnob = 76;
    constexpr ControlIdRange knobsBank1     { 77, 80 };
    constexpr ControlIdRange knobsBank2     { 81, 84 };
    constexpr int jogWheel   = 85;
    constexpr int faderTouch = 86;
    constexpr int fader      = 87;

    // The surface's own buttons: ids without a mapping.
    constexpr ControlIdRange layers         { 100, 104 };
    constexpr int bank = 105;
    constexpr int lock = 106;
    constexpr ControlIdRange zoomDirections { 108, 111 };

    constexpr ControlIdRange knobsOfBank (bool fiveToEight) noexcept        { return fiveToEight ? knobsBank2 : knobsBank1; }
    constexpr ControlIdRange belowKnobsOfBank (bool fiveToEight) noexcept   { return fiveToEight ? belowKnobsBank2 : belowKnobsBank1; }

    /** The id channel button p (0..7) shows on a layer (0..4). */
    constexpr int channelButton (int layer, int p) noexcept
    {
        return channelButtons.first + layer * SurfaceSlots::channelsPerLayer + p;
    }

    /** The id a jog half (0 left, 1 right) shows while zoom/direction button `zoom` (1..4)
        is active; with none active (any other value) both halves show the jog wheel. */
    constexpr int jogHalf (int zoom, int half) noexcept
    {
        if (zoom < 1 || zoom > 4)
            return jogWheel;

        return (zoom <= 2 ? jogPairOf12 : jogPairOf34).first + half;
    }
}
