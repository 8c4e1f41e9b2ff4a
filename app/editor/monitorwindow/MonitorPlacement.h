#pragma once

#include <juce_graphics/juce_graphics.h>

/** Where the device monitor's window opens: beside the editor's window, so that the panel
    stays in sight while the messages come in and Learn selects controls on it.

    A pure function of rectangles in the desktop's logical pixels, window frames included:
    the main window and the user areas of the displays (each display less its panels and
    docks), so that tests can give it any desktop. */
namespace MonitorPlacement
{
    /** Space left between the two windows' frames. */
    constexpr int gap = 8;
    /** The smallest the monitor is made to fit beside or below the main window. */
    constexpr int minimumWidth = 480, minimumHeight = 200;

    /** The monitor's rectangle, of the preferred size where there is room for it: right of
        the main window, else left of it, else below it, inside one display's user area
        (the main window's display first). Where none has room for the whole size, the
        first side that has room for the minimum size, with the monitor made smaller to
        fit. Where none has room even for that, the preferred size (no larger than the
        display) on the main window's display, as near to the right of it as stays on
        screen: the panel is covered only when nothing else is possible. */
    juce::Rectangle<int> besideMainWindow (juce::Rectangle<int> mainWindow, int preferredWidth, int preferredHeight,
                                           const juce::Array<juce::Rectangle<int>>& userAreas);
}
