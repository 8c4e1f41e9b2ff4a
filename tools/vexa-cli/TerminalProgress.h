#pragma once

#include <tarvo_firmware/tarvo_firmware.h>

namespace vexa::cli
{
    /** Redraws a progress bar on the terminal from the wizard's progress while the
        transfer runs the message loop. */
    class TerminalProgress final : private juce::Timer
    {
    public:
        explicit TerminalProgress (tarvo::FirmwareUpgradeComponent& wizardToWatch);
        ~TerminalProgress() override;

        /** Draws the last state and ends the line. */
        void finish();

    private:
        void timerCallback() override { draw(); }
        void draw();

        tarvo::FirmwareUpgradeComponent& wizard;
        int lastPercent = -1;
        juce::String lastHeading;
    };
}
