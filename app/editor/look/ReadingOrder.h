#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** The order in which a screen reader goes through the parts of a window, as a person
    reads a page: row by row from the top, each row from the left. */
namespace ReadingOrder
{
    /** Sibling components in reading order. A row begins with the component whose middle
        is highest of those left and takes every one whose middle lies within that one's
        height, so that a taller control beside a row (the fader beside a row of buttons)
        is read with it, and a row set a few pixels lower starts a row of its own. */
    std::vector<juce::Component*> inRows (std::vector<juce::Component*> components);

    /** A traverser for a screen reader's navigation (Component::createFocusTraverser)
        that follows a list, asked for afresh each time, from its first entry to its last.
        Unlike the framework's, it keeps disabled components: a screen reader reads them
        as unavailable, with the reason in their description. */
    std::unique_ptr<juce::ComponentTraverser> traverserOver (std::function<std::vector<juce::Component*>()> list);
}
