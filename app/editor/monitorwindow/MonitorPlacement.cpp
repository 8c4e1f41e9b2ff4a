#include "editor/monitorwindow/MonitorPlacement.h"

namespace
{
    using ScreenArea = juce::Rectangle<int>;

    enum class Side { right, left, below };

    /** The monitor on one side of the main window inside the area, at most the size given
        and at least the minimum; empty when the side has no room for the minimum. */
    ScreenArea onSide (Side side, ScreenArea main, ScreenArea area, int width, int height)
    {
        using namespace MonitorPlacement;

        if (side == Side::below)
        {
            const int top = juce::jmax (main.getBottom() + gap, area.getY());
            const int h = juce::jmin (height, area.getBottom() - top);
            const int w = juce::jmin (width, area.getWidth());

            if (h < minimumHeight || w < minimumWidth)
                return {};

            return { juce::jlimit (area.getX(), area.getRight() - w, main.getX()), top, w, h };
        }

        const int h = juce::jmin (height, area.getHeight());
        const int y = juce::jlimit (area.getY(), area.getBottom() - h, main.getY());

        if (h < minimumHeight)
            return {};

        if (side == Side::right)
        {
            const int left = juce::jmax (main.getRight() + gap, area.getX());
            const int w = juce::jmin (width, area.getRight() - left);
            return w >= minimumWidth ? ScreenArea (left, y, w, h) : ScreenArea();
        }

        const int right = juce::jmin (main.getX() - gap, area.getRight());
        const int w = juce::jmin (width, right - area.getX());
        return w >= minimumWidth ? ScreenArea (right - w, y, w, h) : ScreenArea();
    }

    /** The main window's display (the area it overlaps most) first, the others after it. */
    juce::Array<ScreenArea> mainDisplayFirst (ScreenArea main, juce::Array<ScreenArea> areas)
    {
        const auto overlap = [main] (ScreenArea a) { const auto common = a.getIntersection (main); return common.getWidth() * common.getHeight(); };
        std::stable_sort (areas.begin(), areas.end(), [&] (ScreenArea a, ScreenArea b) { return overlap (a) > overlap (b); });
        return areas;
    }
}

juce::Rectangle<int> MonitorPlacement::besideMainWindow (juce::Rectangle<int> mainWindow, int preferredWidth, int preferredHeight,
                                                         const juce::Array<juce::Rectangle<int>>& userAreas)
{
    const auto areas = mainDisplayFirst (mainWindow, userAreas);

    if (areas.isEmpty())
        return { mainWindow.getRight() + gap, mainWindow.getY(), preferredWidth, preferredHeight };

    // The whole size on some side first; only then a smaller window on the first side with room.
    for (const bool wholeSize : { true, false })
    {
        for (const auto side : { Side::right, Side::left, Side::below })
        {
            for (const auto& area : areas)
            {
                const auto placed = onSide (side, mainWindow, area, preferredWidth, preferredHeight);

                if (! placed.isEmpty() && (! wholeSize || (placed.getWidth() == preferredWidth && placed.getHeight() == preferredHeight)))
                    return placed;
            }
        }
    }

    const auto& display = areas.getReference (0);
    const ScreenArea whole (juce::jmin (preferredWidth, display.getWidth()), juce::jmin (preferredHeight, display.getHeight()));
    return whole.withPosition (mainWindow.getRight() + gap, mainWindow.getY()).constrainedWithin (display);
}
