/*
 * Steps, clamps and applies the editor's scale percentage. Key presses become a new user choice
 * through largerThan and smallerThan, effectivePercent weighs that choice against the desktop's
 * scale, and apply hands the result to the framework.
 */
#include "shell/WindowScale.h"

int WindowScale::largerThan (int percent) noexcept
{
    // Integer division floors: 110 gives 125, 125 gives 150, and 300 stays 300 after clamping.
    const int next = (percent / stepPercent + 1) * stepPercent;
    return juce::jlimit (minPercent, maxPercent, next);
}

int WindowScale::smallerThan (int percent) noexcept
{
    // Rounds up before stepping back: 110 and 125 both give 100, and 100 is clamped back to 100.
    const int previous = ((percent + stepPercent - 1) / stepPercent - 1) * stepPercent;
    return juce::jlimit (minPercent, maxPercent, previous);
}

int WindowScale::effectivePercent (double desktopScale, int userPercent) noexcept
{
    // A desktop scale of 1.25 with no user choice gives 125.
    const int percent = userPercent > 0 ? userPercent : juce::roundToInt (desktopScale * 100.0);
    return juce::jlimit (minPercent, maxPercent, percent);
}

void WindowScale::apply (int percent, double frameworkScale)
{
    // The framework multiplies its own display scale in; only the rest is ours to add.
    const double ours = (double) percent / 100.0 / juce::jmax (0.1, frameworkScale);
    // At 200 % on a framework scale of 1.5 the factor is about 1.333; jmax keeps a zero scale from
    // dividing by zero.
    juce::Desktop::getInstance().setGlobalScaleFactor ((float) ours);
}

int WindowScale::userChoiceAfter (const juce::KeyPress& key, int currentPercent) noexcept
{
    const auto modifiers = key.getModifiers();

    if (! modifiers.isCommandDown() || modifiers.isAltDown())
        return -1;

    // "=" and "+" share a key; the keypad's plus, minus and 0 count too.
    const int code = key.getKeyCode();

    if (code == '=' || code == '+' || code == juce::KeyPress::numberPadAdd)
        return largerThan (currentPercent);

    if (code == '-' || code == '_' || code == juce::KeyPress::numberPadSubtract)
        return smallerThan (currentPercent);

    if (code == '0' || code == juce::KeyPress::numberPad0)
        return 0;

    return -1;
}
