/*
 * Tests DesktopScale and WindowScale. DesktopScale::fromSettings derives a desktop factor from a
 * GDK scale string, X resources text and a screen dpi. WindowScale steps in 25 % between 100 and
 * 300 %, lets the user's choice override the desktop's factor, and maps Ctrl keys to a new choice.
 * WindowScale::apply sets JUCE's global scale factor to the part the framework does not already
 * scale.
 */
#include <gtest/gtest.h>

#include "shell/DesktopScale.h"
#include "shell/WindowScale.h"

TEST (DesktopScale, ReadsGdkScaleAndXftDpiAsDesktopsWriteThem)
{
    // A screenDpi of 0 leaves only the two strings to decide.
    struct Case { const char* gdkScale; const char* resources; double scale; double screenDpi = 0; };
    // Xft.dpi is divided by 96, so 192 gives 2.0 and 144 gives 1.5. Values that are not numbers,
    // and keys that only contain "Xft.dpi", change nothing.
    const Case cases[] = {
        { "",    "",                                               1.0 },
        { "2",   "",                                               2.0 },
        { " 3 ", "",                                               3.0 },
        { "",    "Xft.dpi:\t192\n",                                2.0 },
        { "",    "Xcursor.size:\t24\nXft.dpi:  144\nXft.hinting:\t1\n", 1.5 },
        { "2",   "Xft.dpi:\t192\n",                                2.0 },   // the same screen said twice, not 4
        { "",    "Xft.dpi:\t96\n",                                 1.0 },
        { "",    "Xft.dpi:\t72\n",                                 1.0 },   // never below the design's size
        { "x",   "Xft.dpi:\tlots\n",                               1.0 },
        { "",    "Xft.dpiFoo:\t192\n*Xft.dpi-ish: 300\n",          1.0 },
        { "",    "",                                               2.0, 192.0 },   // Xvfb -dpi 192
        { "",    "",                                               1.0, 120.0 },   // a common monitor: no step up
        { "",    "Xft.dpi:\t144\n",                                1.5, 96.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.gdkScale) + " / " + c.resources);
        EXPECT_DOUBLE_EQ (DesktopScale::fromSettings (c.gdkScale, c.resources, c.screenDpi), c.scale);
    }
}

TEST (WindowScale, StepsBetweenOneHundredAndThreeHundredPercent)
{
    // Each row gives from, then next larger, then next smaller. Values off the steps go to the
    // nearest step on each side, and values outside 100 to 300 are clamped at both ends.
    struct Case { int from, larger, smaller; };
    const Case cases[] = {
        { 100, 125, 100 }, { 125, 150, 100 }, { 200, 225, 175 }, { 300, 300, 275 },
        { 130, 150, 125 },   // a desktop's odd scale goes to the next step either way
        { 50, 100, 100 }, { 400, 300, 300 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.from);
        EXPECT_EQ (WindowScale::largerThan (c.from), c.larger);
        EXPECT_EQ (WindowScale::smallerThan (c.from), c.smaller);
    }

    // With no user choice (0), the desktop factor times 100 is used, clamped to the 100 to 300
    // range.
    EXPECT_EQ (WindowScale::effectivePercent (2.0, 0), 200);     // the desktop's while the user chose none
    EXPECT_EQ (WindowScale::effectivePercent (2.0, 125), 125);   // the user's over the desktop's
    EXPECT_EQ (WindowScale::effectivePercent (4.0, 0), 300);
    EXPECT_EQ (WindowScale::effectivePercent (0.5, 0), 100);
}

TEST (WindowScale, KeysChangeTheUsersChoiceAndLeaveOthersAlone)
{
    const auto ctrl = juce::ModifierKeys::commandModifier;
    struct Case { juce::KeyPress key; int choice; };
    const Case cases[] = {
        { juce::KeyPress ('=', ctrl, 0), 225 },
        { juce::KeyPress ('+', ctrl | juce::ModifierKeys::shiftModifier, 0), 225 },
        { juce::KeyPress ('-', ctrl, 0), 175 },
        { juce::KeyPress ('0', ctrl, 0), 0 },
        { juce::KeyPress ('=', {}, 0), -1 },                               // without Ctrl: not ours
        { juce::KeyPress ('0', ctrl | juce::ModifierKeys::altModifier, 0), -1 },
        { juce::KeyPress ('S', ctrl, 0), -1 },                             // the panel's Save File
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key.getTextDescription());
        // From 200, Ctrl with = or + steps up to 225, and Ctrl with - steps down to 175. Ctrl+0
        // gives 0, the choice that hands back to the desktop's factor (see effectivePercent
        // above). Any other key gives -1.
        EXPECT_EQ (WindowScale::userChoiceAfter (c.key, 200), c.choice);
    }
}

TEST (WindowScale, AppliesOnlyWhatTheFrameworkDoesNotAlreadyScale)
{
    auto& desktop = juce::Desktop::getInstance();
    // The global factor is put back at the end so that later tests do not inherit it.
    const float before = desktop.getGlobalScaleFactor();

    WindowScale::apply (200, 1.0);
    EXPECT_FLOAT_EQ (desktop.getGlobalScaleFactor(), 2.0f);
    WindowScale::apply (300, 2.0);
    // 300 % on a desktop the framework already scales by 2.0 leaves 3.0 / 2.0 = 1.5 to apply.
    EXPECT_FLOAT_EQ (desktop.getGlobalScaleFactor(), 1.5f);

    desktop.setGlobalScaleFactor (before);
}
