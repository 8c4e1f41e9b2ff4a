#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Captions sit in boxes that overlap the controls above and below them by a few pixels.
    Their bounds stay as laid out; this narrows the caption's border instead, so that its
    text stays a pixel clear of any button or selector beside it in the same parent. */
namespace CaptionClearance
{
    void keepTextClearOfControls (juce::Label& caption);
}
