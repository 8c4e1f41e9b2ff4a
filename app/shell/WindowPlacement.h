#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Where the editor's window goes and how large it may be drawn: the whole window, its
    frame and title bar included, inside the display's work area (the screen without the
    desktop's panels and docks). The desktop's scale, or the user's, can ask for a window
    larger than the screen (701 x 676 at 200 % on a 1080-line screen); then it is drawn a
    step smaller, as many steps as it takes. All sizes here are physical pixels. */
namespace WindowPlacement
{
    /** The smallest size the editor is drawn at to fit a small screen. */
    constexpr int smallestPercent = 50;

    /** The largest step (of WindowScale's 25 %) at or below wantedPercent at which a window
        with this content (its size at 100 %) and this frame fits the work area; the
        smallest size when none does. */
    int fittingPercent (int wantedPercent, juce::Point<int> contentSize, juce::BorderSize<int> frame,
                        juce::Rectangle<int> workArea) noexcept;

    /** The content's size at a percentage, in whole pixels. */
    juce::Point<int> contentAt (juce::Point<int> contentSize, int percent) noexcept;

    /** The window's outer bounds (frame included) moved as little as possible to lie in
        the work area; one larger than the work area keeps its title bar (top left) in it. */
    juce::Rectangle<int> keptInside (juce::Rectangle<int> outer, juce::Rectangle<int> workArea) noexcept;

    /** The outer bounds of a window of this size centred in the work area, kept inside it. */
    juce::Rectangle<int> centredIn (juce::Point<int> outerSize, juce::Rectangle<int> workArea) noexcept;

    /** The frame a window manager is likely to add before it says what it adds: a title
        bar and thin borders, at the desktop's scale. */
    juce::BorderSize<int> likelyFrame (double desktopScale) noexcept;
}
