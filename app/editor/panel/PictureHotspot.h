#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A part of a picture that a click acts on (the panel's logos), as a button for screen
    readers. It paints nothing and lets the mouse through, so the picture's owner keeps
    the clicks and the hover hint it has; a screen reader's press runs the same action.
    Its title and description are the component's. Tab passes it by: the action has a key. */
class PictureHotspot final : public juce::Component
{
public:
    explicit PictureHotspot (std::function<void()> action);

    /** What a screen reader's press does. */
    const std::function<void()> onPress;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PictureHotspot)
};
