/*
 * Sizes and places the editor's window in a work area. fittingPercent shrinks a wanted scale by
 * WindowScale's steps until the scaled content plus frame fits, using contentAt for each size.
 * centredIn positions the result through keptInside, and likelyFrame supplies an estimated frame
 * for these sums.
 */
#include "shell/WindowPlacement.h"
#include "shell/WindowScale.h"

juce::Point<int> WindowPlacement::contentAt (juce::Point<int> contentSize, int percent) noexcept
{
    return { juce::roundToInt (contentSize.x * percent / 100.0), juce::roundToInt (contentSize.y * percent / 100.0) };
}

int WindowPlacement::fittingPercent (int wantedPercent, juce::Point<int> contentSize, juce::BorderSize<int> frame,
                                     juce::Rectangle<int> workArea) noexcept
{
    const auto fits = [&] (int percent)
    {
        const auto size = contentAt (contentSize, percent);
        // Example: content 400 x 300, a frame of 40 on top and 4 elsewhere, and a work area of
        // 1000 x 800. At 250 % it needs 1008 wide and fails; at 225 % it needs 908 x 719 and fits.
        return size.x + frame.getLeftAndRight() <= workArea.getWidth()
            && size.y + frame.getTopAndBottom() <= workArea.getHeight();
    };

    // From the wanted size down, one step at a time (a wanted size between steps first).
    for (int percent = wantedPercent; percent > smallestPercent;
             percent = ((percent + WindowScale::stepPercent - 1) / WindowScale::stepPercent - 1) * WindowScale::stepPercent)
        if (fits (percent))
            return percent;

    // Reached when nothing above 50 fits, or when the wanted size is 50 or less and the loop never
    // runs; 50 itself is never tested.
    return smallestPercent;
}

juce::Rectangle<int> WindowPlacement::keptInside (juce::Rectangle<int> outer, juce::Rectangle<int> workArea) noexcept
{
    // Right and bottom first, then left and top: when the window is larger than the work
    // area, its title bar is what must stay reachable.
    if (outer.getRight() > workArea.getRight())     outer.setX (workArea.getRight() - outer.getWidth());
    if (outer.getBottom() > workArea.getBottom())   outer.setY (workArea.getBottom() - outer.getHeight());
    // Example: a window 1200 wide in a work area from x 0 to 1000. The line above sets x to -200,
    // and this one moves it back to 0.
    if (outer.getX() < workArea.getX())             outer.setX (workArea.getX());
    if (outer.getY() < workArea.getY())             outer.setY (workArea.getY());
    return outer;
}

juce::Rectangle<int> WindowPlacement::centredIn (juce::Point<int> outerSize, juce::Rectangle<int> workArea) noexcept
{
    const juce::Rectangle<int> outer (workArea.getCentreX() - outerSize.x / 2, workArea.getCentreY() - outerSize.y / 2,
                                      outerSize.x, outerSize.y);
    return keptInside (outer, workArea);
}

juce::BorderSize<int> WindowPlacement::likelyFrame (double desktopScale) noexcept
{
    const auto scale = juce::jmax (1.0, desktopScale);
    // At a scale of 1.5 this gives 60 on top and 6 on each other side.
    const int side = juce::roundToInt (4 * scale);
    return { juce::roundToInt (40 * scale), side, side, side };
}
