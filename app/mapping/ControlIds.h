#pragma once

//==============================================================================
// The control ids of the Dorren Zave: which id names which physical control, which
// kind each id is, and the ids of the surface view's own buttons. Every range and
// every single id is written here once; everything else asks these names.
//
// A physical control is named by an id from 1 to 87; its row in the per-control
// tables is id - 1. The jog wheel's two halves are ids of their own (68 to 71) while
// a zoom/direction button is active. Ids from 100 up are the surface view's paging
// and lock buttons, which carry no mapping.
//
// The header stands alone (no framework) so that the simulated device reads the same
// ids as the program it checks.
//==============================================================================

/** A closed run of control ids. */
struct ControlIdRange
{
    int first, last;

    constexpr bool contains (int id) const noexcept   { return first <= id && id <= last; }
    /** Position of an id inside the run, 0 for the first. */
    constexpr int offsetOf (int id) const noexcept    { return id - first; }
    constexpr int size() const noexcept               { return last - first + 1; }
};

namespace ControlIds
{
    constexpr ControlIdRange mapped         { 1, 87 };     // every physical control
    constexpr ControlIdRange channelButtons { 1, 40 };     // eight per layer, five layers
    constexpr int channelButtonsPerLayer = 8;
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

    /** Every button up to the one below the jog wheel: channel, transport, the right
        column and the buttons below the knobs of bank 1 and the main knob. */
    constexpr ControlIdRange buttonsUpToBelowJog { mapped.first, belowJog };
    /** The main knob and both knob banks. */
    constexpr ControlIdRange knobs          { mainKnob, knobsBank2.last };

    // The surface's own buttons: ids without a mapping.
    constexpr ControlIdRange layers         { 100, 104 };
    constexpr int bank = 105;
    constexpr int lock = 106;
    constexpr ControlIdRange zoomDirections { 108, 111 };

    /** Number of zoom/direction buttons; the surface numbers them 1..4, 0 for none active. */
    constexpr int numZoomDirections = zoomDirections.size();

    constexpr ControlIdRange knobsOfBank (bool fiveToEight) noexcept        { return fiveToEight ? knobsBank2 : knobsBank1; }
    constexpr ControlIdRange belowKnobsOfBank (bool fiveToEight) noexcept   { return fiveToEight ? belowKnobsBank2 : belowKnobsBank1; }

    /** The id channel button p (0..7) shows on a layer (0..4). */
    constexpr int channelButton (int layer, int p) noexcept
    {
        return channelButtons.first + layer * channelButtonsPerLayer + p;
    }

    /** Whether a zoom/direction number (0 none, 1..4 the buttons) names an active button. */
    constexpr bool isZoomDirectionActive (int zoom) noexcept   { return zoom >= 1 && zoom <= numZoomDirections; }

    /** The id a jog half (0 left, 1 right) shows while zoom/direction button `zoom` (1..4)
        is active; with none active (any other value) both halves show the jog wheel. */
    constexpr int jogHalf (int zoom, int half) noexcept
    {
        if (! isZoomDirectionActive (zoom))
            return jogWheel;

        return (zoom <= 2 ? jogPairOf12 : jogPairOf34).first + half;
    }

    /** Whether the id is one of the jog halves' zoom/direction entries (68 to 71), which
        map a button function on the jog wheel while a zoom/direction button is active. */
    constexpr bool isZoomDirectionPair (int id) noexcept   { return jogPairs.contains (id); }

    /** The zoom/direction button (1 or 3, the first of its pair) under which the surface
        shows a control; 0 for the jog wheel itself, -1 for a control no zoom/direction
        button pages. */
    constexpr int zoomDirectionShowing (int id) noexcept
    {
        if (jogPairOf12.contains (id))  return 1;
        if (jogPairOf34.contains (id))  return 3;
        if (id == jogWheel)             return 0;
        return -1;
    }

    /** Row of a control id in the per-control tables. */
    constexpr int rowOf (int id) noexcept   { return id - mapped.first; }
}

//==============================================================================
// The kind of a control id. An id outside 1..87 is of no kind; MappingRules::kindForCid reads
// it as a button.

/** The fader's touch sensor, which maps like a button. */
constexpr bool controlIsTouch (int id) noexcept    { return id == ControlIds::faderTouch; }
constexpr bool controlIsButton (int id) noexcept   { return ControlIds::buttonsUpToBelowJog.contains (id)
                                                            || ControlIds::belowKnobsBank2.contains (id)
                                                            || controlIsTouch (id); }
constexpr bool controlIsKnob (int id) noexcept     { return ControlIds::knobs.contains (id); }
/** The jog wheel and the zoom/direction pairs of its two halves. */
constexpr bool controlIsJog (int id) noexcept      { return ControlIds::isZoomDirectionPair (id) || id == ControlIds::jogWheel; }
constexpr bool controlIsFader (int id) noexcept    { return id == ControlIds::fader; }
