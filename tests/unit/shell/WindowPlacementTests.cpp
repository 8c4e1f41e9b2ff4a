/*
 * Tests WindowPlacement's arithmetic. fittingPercent picks the largest scale step at which the
 * panel plus the window frame fits the work area, down to smallestPercent. keptInside moves a
 * window's outer rectangle into the work area, keeping its top-left corner visible when it is too
 * large. centredIn places a size in the middle of the work area.
 */
#include <gtest/gtest.h>

#include "shell/WindowPlacement.h"

// The editor's panel is 701 x 676 at 100 %; a window manager adds a title bar and borders.

namespace
{
    const juce::Point<int> panel { 701, 676 };
    // Top, left, bottom, right: the frame adds 32 to the height and 4 to the width.
    const juce::BorderSize<int> titleBar { 30, 2, 2, 2 };
}

TEST (WindowPlacement, TheLargestStepThatFitsTheWorkAreaFrameIncluded)
{
    struct Case { const char* screen; juce::Rectangle<int> workArea; int wanted, shown; };
    // With a 1040-line work area, 150 % needs 1014 + 32 = 1046 lines, which is too many, so 125 %
    // is shown (845 + 32). For 2560x1440, 250 % and 225 % need 1690 and 1521 lines, while 200 %
    // needs 1352 + 32 = 1384, which fits. On 800x600, 75 % gives 507 + 32 = 539.
    const Case cases[] = {
        { "1920x1080 at 200 %",                  { 0, 0, 1920, 1080 }, 200, 150 },   // 1014 + 32 lines
        { "1920x1080 with a 40-line panel",      { 0, 40, 1920, 1040 }, 200, 125 },
        { "1600x1200 at 200 %",                  { 0, 0, 1600, 1200 }, 200, 150 },   // 175 % is 1183 + 32
        { "1600x1500 at 200 %",                  { 0, 0, 1600, 1500 }, 200, 200 },
        { "3840x2160 at 300 %",                  { 0, 0, 3840, 2160 }, 300, 300 },
        { "2560x1440 at 300 %",                  { 0, 0, 2560, 1440 }, 300, 200 },
        { "a size between steps that fits",      { 0, 0, 1920, 1200 }, 160, 160 },
        { "a size between steps that does not",  { 0, 0, 1920, 1080 }, 160, 150 },
        { "1024x768 at 100 %",                   { 0, 0, 1024, 768 },  100, 100 },
        { "800x600: smaller than the design",    { 0, 0, 800, 600 },   100, 75 },
        { "a tiny screen: the smallest size",    { 0, 0, 320, 240 },   100, WindowPlacement::smallestPercent },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.screen);
        const int shown = WindowPlacement::fittingPercent (c.wanted, panel, titleBar, c.workArea);
        EXPECT_EQ (shown, c.shown);

        const auto size = WindowPlacement::contentAt (panel, shown);
        // Only steps above the smallest must fit; the smallest is used even on a screen it
        // overflows.
        if (shown > WindowPlacement::smallestPercent)
            EXPECT_TRUE (c.workArea.withZeroOrigin().contains (juce::Rectangle<int> (size.x + titleBar.getLeftAndRight(),
                                                                                  size.y + titleBar.getTopAndBottom())));
    }
}

TEST (WindowPlacement, AWindowIsMovedInsideTheWorkAreaTitleBarFirst)
{
    const juce::Rectangle<int> work { 0, 40, 1920, 1040 };

    struct Case { const char* what; juce::Rectangle<int> outer, placed; };
    const Case cases[] = {
        { "inside already",               { 100, 100, 800, 700 },    { 100, 100, 800, 700 } },
        { "above the top (y = -136)",     { 255, -136, 1406, 1384 }, { 255, 40, 1406, 1384 } },   // too tall: top stays visible
        { "over the right edge",          { 1500, 100, 800, 700 },   { 1120, 100, 800, 700 } },
        { "below the bottom",             { 100, 900, 800, 700 },    { 100, 380, 800, 700 } },
        { "left of the screen",           { -50, 100, 800, 700 },    { 0, 100, 800, 700 } },
        { "wider and taller than it all", { 300, 300, 2000, 1200 },  { 0, 40, 2000, 1200 } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (WindowPlacement::keptInside (c.outer, work), c.placed) << c.what;

    // x = (1920 - 1056) / 2 = 432, and a height of 1048 exceeds 1040, so the window sits at the
    // top. For 705x708, x = 607.5 becomes 608 and y = 40 + (1040 - 708) / 2 = 206.
    EXPECT_EQ (WindowPlacement::centredIn ({ 1056, 1048 }, work), juce::Rectangle<int> (432, 40, 1056, 1048));
    EXPECT_EQ (WindowPlacement::centredIn ({ 705, 708 }, work), juce::Rectangle<int> (608, 206, 705, 708));
}
