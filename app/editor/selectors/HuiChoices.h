#pragma once

#include <array>

#include "mapping/MappingRules.h"

//==============================================================================
// The small rules of the attribute selectors.
//
// In User Define HUI a control's mapping is a HUI function, stored as the pair of
// bytes of that function ("value1", "value2"). The editor offers the first byte in its
// "Value1" selector and the second in its "Value2" selector; the objects below turn a
// byte into the position of its choice and back, for each kind of control. The jog
// halves offer the button choices while a zoom/direction button is active on the page
// they are asked on (SurfacePage::zoomDirectionActive()) and the single jog pair otherwise.
//
// Positions that come from a selector are checked: outside a table a byte reads as 0.
//==============================================================================

/** Second bytes offered for buttons: the ports 0x40..0x47. */
inline constexpr std::array<unsigned char, 8> HuiBnV2 { 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47 };
/** First bytes offered for the fader: volume 0x20, pan 0x40. */
inline constexpr std::array<unsigned char, 2> HuiFdknV1 { 0x20, 0x40 };
/** The one first byte offered for knobs (pan). */
inline constexpr std::array<unsigned char, 1> HuiKnV1 { 0x40 };
/** The one second byte offered for the plain jog wheel. */
inline constexpr std::array<unsigned char, 1> HuiJogV2 { 0x40 };

/** First bytes of the button choices: the zones 0..29, one per position. */
constexpr int HuiBnV1 (int p) noexcept     { return p; }
/** Second bytes of the fader choices: the channels 0..8. */
constexpr int HuiFdknV2 (int p) noexcept   { return p % 9; }

//==============================================================================
// Byte -> position in the "Value1" (first byte) or "Value2" (second byte) selector.

struct Btn_V1ToIndxFn { int operator() (int v) const noexcept { return inRange (v, 0, 29) ? v : 29; } };
inline constexpr Btn_V1ToIndxFn Btn_V1ToIndx {};
struct Kn_V1ToIndxFn { int operator() (int) const noexcept   { return 0; } };
inline constexpr Kn_V1ToIndxFn Kn_V1ToIndx {};
struct Jog_V1ToIndxFn { int operator() (int) const noexcept   { return 0; } };
inline constexpr Jog_V1ToIndxFn Jog_V1ToIndx {};
struct Fdkn_V1ToIndxFn { int operator() (int v) const noexcept { return v / 64; } };
inline constexpr Fdkn_V1ToIndxFn Fdkn_V1ToIndx {};

/** The port's position; 71, which no selector holds, for a byte that is no port. */
struct Btn_V2ToIndxFn
{
    int operator() (int v) const noexcept
    {
        for (int i = 0; i < (int) HuiBnV2.size(); ++i)
            if (HuiBnV2[(std::size_t) i] == v)
                return i;

        return 71;
    }
};
inline constexpr Btn_V2ToIndxFn Btn_V2ToIndx {};

struct Kn_V2ToIndxFn { int operator() (int v) const noexcept { return inRange (v, 0, 7) ? v : 0; } };
inline constexpr Kn_V2ToIndxFn Kn_V2ToIndx {};
struct Jog_V2ToIndxFn { int operator() (int) const noexcept   { return 0; } };
inline constexpr Jog_V2ToIndxFn Jog_V2ToIndx {};
struct Fdkn_V2ToIndxFn { int operator() (int v) const noexcept { return inRange (v, 0, 8) ? v : 0; } };
inline constexpr Fdkn_V2ToIndxFn Fdkn_V2ToIndx {};

/** The position of a control's first byte in its "Value1" selector, by its kind; the
    jog halves take the button choices while a zoom/direction button is active. */
inline int positionOfFirstByte (int kind, int first, SurfacePage page) noexcept
{
    switch (kind)
    {
        case CtKind::knob:      return Kn_V1ToIndx (first);
        case CtKind::jogWheel:  return page.zoomDirectionActive() ? Btn_V1ToIndx (first) : Jog_V1ToIndx (first);
        case CtKind::fader:     return Fdkn_V1ToIndx (first);
        default:                return Btn_V1ToIndx (first);
    }
}

/** The position of a control's second byte in its "Value2" selector, by its kind. */
inline int positionOfSecondByte (int kind, int second, SurfacePage page) noexcept
{
    switch (kind)
    {
        case CtKind::knob:      return Kn_V2ToIndx (second);
        case CtKind::jogWheel:  return page.zoomDirectionActive() ? Btn_V2ToIndx (second) : Jog_V2ToIndx (second);
        case CtKind::fader:     return Fdkn_V2ToIndx (second);
        default:                return Btn_V2ToIndx (second);
    }
}

//==============================================================================
// Position -> byte, by kind.

/** The first byte of the choice at position p of the "Value1" selector. */
struct IndexToV1Fn
{
    int operator() (int kind, int p, SurfacePage page) const noexcept
    {
        switch (kind)
        {
            case CtKind::knob:      return HuiKnV1[0];
            case CtKind::jogWheel:  return page.zoomDirectionActive() ? HuiBnV1 (p) : 13;
            case CtKind::fader:     return MappingRules::entryOr0 (HuiFdknV1, p);
            default:                return HuiBnV1 (p);
        }
    }
};
inline constexpr IndexToV1Fn IndexToV1 {};

/** The second byte of the choice at position p of the "Value2" selector. */
struct IndexToV2Fn
{
    int operator() (int kind, int p, SurfacePage page) const noexcept
    {
        switch (kind)
        {
            case CtKind::knob:      return p;
            case CtKind::jogWheel:  return page.zoomDirectionActive() ? MappingRules::entryOr0 (HuiBnV2, p) : HuiJogV2[0];
            case CtKind::fader:     return HuiFdknV2 (p);
            default:                return MappingRules::entryOr0 (HuiBnV2, p);
        }
    }
};
inline constexpr IndexToV2Fn IndexToV2 {};

/** Byte b (1 or 2) of the pair of function f in the HUI list of the kind; 0 outside the list. */
struct FnIndxToV1V2Fn
{
    int operator() (int kind, int f, int b, SurfacePage page) const noexcept
    {
        const auto pair = MappingRules::huiFunctionsOf (kind, page.zoomDirectionActive()).pairAt (f);
        return b == 1 ? pair[0] : pair[1];
    }
};
inline constexpr FnIndxToV1V2Fn FnIndxToV1V2 {};
