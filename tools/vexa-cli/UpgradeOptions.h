#pragma once

#include <tarvo_core/tarvo_core.h>

namespace vexa::cli
{
    /** What vexa-cli upgrade was asked to do. */
    struct UpgradeOptions
    {
        juce::File firmware;
        /** The device's port in normal operation; empty for the first port of the product. */
        juce::String port;
        int productId = 179;   // the Dorren Zave
        bool simulate = false, fast = false;
        /** Where to write what the simulated device kept and received; none when empty. */
        juce::File dumpReceived, dumpSent;
    };

    /** Sends the device into its boot loader (unless one is already waiting) and writes
        the firmware with the wizard's transfer; returns the exit status (FirmwareTransfer.cpp). */
    int upgradeDevice (const UpgradeOptions& options);

    /** upgradeDevice on a simulated Dorren Zave, then what it kept (SimulatedUpgrade.cpp). */
    int upgradeSimulatedDevice (const UpgradeOptions& options);
}
