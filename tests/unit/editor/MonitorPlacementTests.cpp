/*
 * Checks where MonitorPlacement::besideMainWindow puts a 900 by 420 monitor for a given main
 * window and set of displays. In the cases below it sits beside the main window with an 8-pixel
 * gap: right, left or below, narrowed to the room beside, or slid to stay within a display. With
 * no room anywhere, it is placed, or shrunk, on screen over the main window.
 */
#include <gtest/gtest.h>

#include "editor/monitorwindow/MonitorPlacement.h"

// Where the device monitor opens: beside the editor's window on the desktops people have,
// and on screen when nothing is beside it.

TEST (MonitorPlacement, OpensBesideTheMainWindowAndStaysOnScreen)
{
    using Area = juce::Rectangle<int>;
    const Area fullHd (0, 0, 1920, 1080), withTopPanel (0, 32, 1920, 1048), secondToTheRight (1920, 0, 1280, 1024);

    const struct
    {
        const char* desktop;
        Area main;
        std::vector<Area> displays;
        Area expected;
        bool coversMain;
    }
    // Main at x 100 with width 800 ends at 900, so the monitor starts at 908; on the left, 1000 -
    // 8 - 900 gives 92. For a window on the second display, the left side stops at the first
    // display's edge: 1920 - 900 = 1020.
    cases[] = {
        { "room on the right",                    { 100, 100, 800, 700 },   { fullHd },   { 908, 100, 900, 420 }, false },
        { "room on the left only",                { 1000, 100, 800, 700 },  { fullHd },   { 92, 100, 900, 420 },  false },
        { "room below only",                      { 200, 50, 1500, 600 },   { fullHd },   { 200, 658, 900, 420 }, false },
        { "narrower beside, nothing fits whole",  { 500, 100, 900, 800 },   { fullHd },   { 1408, 100, 512, 420 }, false },
        { "slid down below the desktop's panel",  { 1000, 0, 800, 700 },    { withTopPanel }, { 92, 32, 900, 420 }, false },
        { "slid up from the bottom",              { 50, 900, 800, 150 },    { fullHd },   { 858, 660, 900, 420 }, false },
        { "on the display to the right",          { 0, 0, 1920, 1050 },     { fullHd, secondToTheRight }, { 1928, 0, 900, 420 }, false },
        { "on the display to the left",           { 2000, 100, 800, 700 },  { fullHd, secondToTheRight }, { 1020, 100, 900, 420 }, false },
        { "no room anywhere: on screen",          { 0, 0, 1280, 1000 },     { Area (0, 0, 1280, 1024) }, { 380, 0, 900, 420 }, true },
        { "no room on a small screen: shrunk",    { 0, 0, 800, 580 },       { Area (0, 0, 800, 600) }, { 0, 0, 800, 420 }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.desktop);
        juce::Array<Area> areas;
        for (const auto& display : c.displays)
            areas.add (display);

        const auto placed = MonitorPlacement::besideMainWindow (c.main, 900, 420, areas);
        EXPECT_EQ (placed, c.expected) << placed.toString();
        EXPECT_EQ (placed.intersects (c.main), c.coversMain);
        // Each placement must lie wholly inside one of the displays.
        EXPECT_TRUE (std::any_of (c.displays.begin(), c.displays.end(), [&] (Area d) { return d.contains (placed); }));
    }
}
