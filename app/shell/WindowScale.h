#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The size the editor is drawn at: the desktop's scale, or the user's choice from 100 %
    to 300 % in steps of 25 % (Ctrl+= larger, Ctrl+- smaller, Ctrl+0 the desktop's again),
    which the model keeps in the settings file. Every window of the program (the editor,
    its dialogs, the upgrade wizard) follows, through the framework's global scale. */
namespace WindowScale
{
    constexpr int minPercent = 100, maxPercent = 300, stepPercent = 25;

    /** The next step above, or below, a size; a size between steps goes to the nearer step in that direction. */
    int largerThan (int percent) noexcept;
    int smallerThan (int percent) noexcept;

    /** The size in percent: the user's when chosen (above 0), else the desktop's, within the steps' range. */
    int effectivePercent (double desktopScale, int userPercent) noexcept;

    /** Draws every window at this size on a desktop whose framework scale is frameworkScale. */
    void apply (int percent, double frameworkScale);

    /** Ctrl+= / Ctrl++, Ctrl+- and Ctrl+0: the user's new choice (0 for the desktop's),
        or -1 when the key is none of them. */
    int userChoiceAfter (const juce::KeyPress& key, int currentPercent) noexcept;
}
