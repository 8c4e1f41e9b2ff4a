#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ContentComponent;
class MappableButton;
class MixerSection;

/** Using the panel without a mouse. Tab and Shift+Tab go round the selectors and command
    buttons only (the 54 controls of the surface would make the round too long to be of
    use); Space activates the focused one as Return does; the arrow keys move the
    surface's selection to the nearest control in their direction, as a click would.
    The panel's letter keys are never taken: they reach the panel first. */
namespace PanelKeyboard
{
    enum class Direction { left, right, up, down };

    /** The controls Tab visits, in order: left to right along the selectors' rows, then
        the command buttons; hidden and disabled ones are skipped as Tab reaches them. */
    juce::Array<juce::Component*> tabOrder (ContentComponent& panel);

    /** A traverser for the panel that visits tabOrder() only. */
    std::unique_ptr<juce::ComponentTraverser> createTraverser (ContentComponent& panel);

    /** The mapped, enabled control of the surface nearest to `from` in a direction; null at the edge. */
    MappableButton* neighbour (MixerSection& surface, const juce::Component& from, Direction direction);

    /** Space and the arrow keys; true when the key was used. */
    bool handleKey (ContentComponent& panel, const juce::KeyPress& key);

    /** Lets the controls of tabOrder() take the focus from Tab, with a focus ring; a click
        on a selector still leaves the focus where it was, as the panel's keys expect. */
    void takePart (ContentComponent& panel);
}
