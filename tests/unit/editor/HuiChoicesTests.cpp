#include <gtest/gtest.h>

#include "editor/selectors/HuiChoices.h"
#include "ModelSupport.h"

// Bytes and positions from the HUI choice tables, written out by hand.

namespace
{
    constexpr int button = CtKind::button, knob = CtKind::knob, jog = CtKind::jogWheel, fader = CtKind::fader;
}

TEST (HuiChoices, KindsAndModeTests)
{
    const struct { int id, kind; } kinds[] = {
        { 1, button }, { 67, button }, { 68, jog }, { 71, jog }, { 72, button }, { 75, button },
        { 76, knob }, { 84, knob }, { 85, jog }, { 86, button }, { 87, fader }, { 0, button }, { 105, button },
    };

    for (const auto& c : kinds)
        EXPECT_EQ (MappingRules::kindForCid (c.id), c.kind) << "id " << c.id;

    const struct { int mode; bool usdf, funcEnabled, showsFunction; } modes[] = {
        { 0, false, false, false }, { 1, false, false, true }, { 2, false, false, true },
        { 3, true, true, false },   { 4, true, true, true },
    };

    for (const auto& c : modes)
    {
        // Who may edit, whether the function selector is enabled, and whether it is
        // captioned "Function" rather than "Message Number".
        EXPECT_EQ (CtMode (c.mode).isUserDefined(), c.usdf) << c.mode;
        EXPECT_EQ (CtMode (c.mode).isUserDefined(), c.funcEnabled) << c.mode;
        EXPECT_EQ (! CtMode (c.mode).choosesMessageNumbers(), c.showsFunction) << c.mode;
    }
}

TEST (HuiChoices, BytesToPositions)
{
    const struct { const char* what; int got, expected; } cases[] = {
        { "Btn_V1ToIndx 0",    Btn_V1ToIndx (0), 0 },
        { "Btn_V1ToIndx 29",   Btn_V1ToIndx (29), 29 },
        { "Btn_V1ToIndx 30",   Btn_V1ToIndx (30), 29 },
        { "Btn_V1ToIndx -1",   Btn_V1ToIndx (-1), 29 },
        { "Kn_V1ToIndx",       Kn_V1ToIndx (0x40), 0 },
        { "Jog_V1ToIndx",      Jog_V1ToIndx (13), 0 },
        { "Fdkn_V1ToIndx 32",  Fdkn_V1ToIndx (0x20), 0 },
        { "Fdkn_V1ToIndx 64",  Fdkn_V1ToIndx (0x40), 1 },
        { "Btn_V2ToIndx 0x40", Btn_V2ToIndx (0x40), 0 },
        { "Btn_V2ToIndx 0x47", Btn_V2ToIndx (0x47), 7 },
        { "Btn_V2ToIndx 0x48", Btn_V2ToIndx (0x48), 71 },
        { "Btn_V2ToIndx 3",    Btn_V2ToIndx (3), 71 },
        { "Kn_V2ToIndx 7",     Kn_V2ToIndx (7), 7 },
        { "Kn_V2ToIndx 8",     Kn_V2ToIndx (8), 0 },
        { "Jog_V2ToIndx",      Jog_V2ToIndx (0x40), 0 },
        { "Fdkn_V2ToIndx 8",   Fdkn_V2ToIndx (8), 8 },
        { "Fdkn_V2ToIndx 9",   Fdkn_V2ToIndx (9), 0 },
        { "Fdkn_V2ToIndx -2",  Fdkn_V2ToIndx (-2), 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.got, c.expected) << c.what;
}

TEST (HuiChoices, PositionsToBytesFollowTheZoomDirectionState)
{
    const struct { int kind, position, zoom, first, second; } cases[] = {
        { button, 0, 0, 0, 0x40 },
        { button, 4, 0, 4, 0x44 },     // zone 4, port 4
        { button, 7, 0, 7, 0x47 },
        { knob,   5, 0, 0x40, 5 },
        { knob,   0, 2, 0x40, 0 },
        { fader,  0, 0, 0x20, 0 },
        { fader,  1, 0, 0x40, 1 },
        { fader,  8, 0, 0, 8 },        // no third first byte
        { jog,    0, 0, 13, 0x40 },    // the jog pair whatever the position
        { jog,    5, 0, 13, 0x40 },
        { jog,    3, 4, 3, 0x43 },     // a zoom/direction pair: the button choices
        { jog,    13, 1, 13, 0 },      // a port past the eight reads as 0
    };

    for (const auto& c : cases)
    {
        const auto page = SurfacePage::withZoomDirection (c.zoom);
        EXPECT_EQ (IndexToV1 (c.kind, c.position, page), c.first) << c.kind << " " << c.position << " z" << c.zoom;

        EXPECT_EQ (IndexToV2 (c.kind, c.position, page), c.second) << c.kind << " " << c.position << " z" << c.zoom;
    }

    EXPECT_EQ (IndexToV2 (fader, 9, SurfacePage()), 0);   // channels wrap at nine
    EXPECT_EQ (IndexToV2 (button, -1, SurfacePage()), 0); // no choice reads as 0, never past the table
}

TEST (HuiChoices, FunctionToPairByKind)
{
    const struct { int kind, function, zoom, first, second; } cases[] = {
        { button, 0, 0, 29, 71 },
        { button, 57, 0, 9, 65 },      // "Edit"
        { button, 114, 0, 28, 71 },    // "Compare"
        { button, 115, 0, 0, 0 },      // past the list
        { knob,   3, 0, 64, 3 },       // "Pan.4"
        { fader,  8, 0, 32, 8 },       // "Vol.M"
        { fader,  17, 0, 64, 8 },
        { jog,    0, 0, 13, 64 },      // "Tape Trspt"
        { jog,    77, 1, 13, 64 },     // "Up" from the button list
        { jog,    80, 3, 13, 67 },     // "Left"
        { jog,    1, 0, 0, 0 },        // the jog list has one function
    };

    for (const auto& c : cases)
    {
        const auto page = SurfacePage::withZoomDirection (c.zoom);
        EXPECT_EQ (FnIndxToV1V2 (c.kind, c.function, 1, page), c.first) << c.kind << " " << c.function;
        EXPECT_EQ (FnIndxToV1V2 (c.kind, c.function, 2, page), c.second) << c.kind << " " << c.function;
    }
}
