/*
 * A component that the mouse and Tab both pass over, which a screen reader sees as a button whose
 * press calls onPress.
 */
#include "editor/panel/PictureHotspot.h"

PictureHotspot::PictureHotspot (std::function<void()> action) : onPress (std::move (action))
{
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
}

std::unique_ptr<juce::AccessibilityHandler> PictureHotspot::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (
        *this, juce::AccessibilityRole::button,
        juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, [this] { onPress(); }));
}
