#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Which components draw a focus ring while they have the keyboard focus: the ones Tab
    reaches (PanelKeyboard marks them), so that a click's focus never shows a ring where
    the keyboard cannot go. The look-and-feel asks; the panel's keyboard marks. */
namespace FocusRing
{
    /** Marks a control as one that shows a focus ring while it has the keyboard focus. */
    void showOn (juce::Component& control);
    /** True for a control marked by showOn. */
    bool isShownOn (const juce::Component& control);
}
