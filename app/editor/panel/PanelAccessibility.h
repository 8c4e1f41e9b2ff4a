#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ContentComponent;

/** What a screen reader finds on the editor's panel besides the surface's controls
    (SurfaceControlAccessibility.h has those).

    The panel is a group, "Map editor", whose description lists its keys. A screen reader
    goes through it in reading order (ReadingOrder.h): the two logos (buttons for the about
    box and the device monitor, which a click on them opens), the control surface (a group
    of its own, its controls row by row), the selectors' rows with the current map's file,
    and the command buttons. Tab is not changed by any of this: it still goes round the
    selectors and command buttons only (PanelKeyboard.h), and the arrow keys move on the
    surface; the keyboard focus, and with it the screen reader, follows the selection. */
namespace PanelAccessibility
{
    /** The panel's parts in reading order; hidden ones and the file's name while there is
        no file are left out, disabled ones stay (they say why in their descriptions). */
    std::vector<juce::Component*> readingOrder (ContentComponent& panel);

    /** Titles and descriptions that never change: the panel's and the logos'; the captions
        of the selectors are left to their selectors. */
    void describeFixedParts (ContentComponent& panel);

    /** Descriptions of the selectors (their tooltips, which the mode changes) and titles
        and descriptions of the command buttons. Called after the tooltips are set. */
    void describe (ContentComponent& panel);
}
