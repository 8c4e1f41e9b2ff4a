/*
 * Stores the focus-ring mark as a boolean property on the component itself, so no separate list
 * has to be kept.
 */
#include "editor/look/FocusRing.h"

namespace
{
    const juce::Identifier focusRingProperty ("vexaFocusRing");
}

void FocusRing::showOn (juce::Component& control)
{
    control.getProperties().set (focusRingProperty, true);
}

bool FocusRing::isShownOn (const juce::Component& control)
{
    return control.getProperties()[focusRingProperty];
}
