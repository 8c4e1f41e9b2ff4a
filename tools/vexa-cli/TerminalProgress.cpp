/*
 * Draws a 40-column text progress bar for a firmware upgrade wizard. It polls the wizard on a 100
 * ms timer while the transfer runs the message loop, and redraws only when the percent or the
 * heading changes. finish stops the timer, draws the final state once more and ends the line.
 */
#include "TerminalProgress.h"

#include <iostream>

namespace vexa::cli
{

TerminalProgress::TerminalProgress (tarvo::FirmwareUpgradeComponent& wizardToWatch) : wizard (wizardToWatch)
{
    startTimer (100);
}

TerminalProgress::~TerminalProgress()
{
    stopTimer();
}

void TerminalProgress::finish()
{
    stopTimer();
    draw();
    std::cout << "\n";
}

void TerminalProgress::draw()
{
    // The transfer's part of the wizard's bar runs from 0.8 to 1.0.
    const auto fraction = juce::jlimit (0.0, 1.0, (wizard.getProgress() - 0.8) / 0.2);
    // Example: wizard progress 0.9 gives fraction 0.5, 50% and 20 of 40 cells filled; 0.7 clamps
    // to 0%.
    const auto percent = juce::roundToInt (fraction * 100.0);
    const auto heading = wizard.getHeading();

    if (percent == lastPercent && heading == lastHeading)
        return;

    lastPercent = percent;
    lastHeading = heading;

    constexpr int width = 40;
    const auto filled = juce::roundToInt (fraction * width);
    std::cout << "\r[" << std::string ((size_t) filled, '#') << std::string ((size_t) (width - filled), '-') << "] "
              << juce::String (percent).paddedLeft (' ', 3) << "% " << heading.paddedRight (' ', 14) << std::flush;
}

} // namespace vexa::cli
