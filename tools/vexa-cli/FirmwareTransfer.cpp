// The firmware upgrade without the wizard's window: the upgrade request to the device's
// normal port, the wait for its upgrade-mode port, and the wizard's own transfer.

#include "ExitStatus.h"
#include "TerminalProgress.h"
#include "UpgradeOptions.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    juce::String findUpgradePort()
    {
        return tarvo::DeviceHelpers::getSuitablePortNames (true, false, true)[0];
    }

    /** The device's port in normal operation: the given one, or the first recognised as the product. */
    juce::String findNormalPort (const UpgradeOptions& options)
    {
        if (options.port.isNotEmpty())
            return options.port;

        return tarvo::FirmwareUpgradeComponent::firstPortNameOfProduct (options.productId,
                                                                        tarvo::DeviceHelpers::getNormalPortNames (true, true));
    }

    juce::String productName (const UpgradeOptions& options)
    {
        return tarvo::Product::getName (tarvo::Product (options.productId));
    }

    /** Sends the upgrade request to the normal port and waits up to ten seconds for the
        boot loader's port; empty, with the reason printed, when none shows up. */
    juce::String askForUpgradeMode (const UpgradeOptions& options, const juce::String& normalPort)
    {
        auto output = tarvo::midiBackend().openOutput (normalPort);

        if (normalPort.isEmpty() || output == nullptr)
        {
            std::cerr << "vexa-cli upgrade: no MIDI output of " << productName (options)
                      << (normalPort.isNotEmpty() ? " named '" + normalPort + "'" : juce::String()) << " found\n";
            return {};
        }

        std::cout << "Asking " << normalPort << " to enter its firmware upgrade mode...\n";
        tarvo::sendFirmwareUpgradeRequest (*output, options.productId);
        output.reset();

        juce::String upgradePort;
        for (int i = 0; i < 100 && upgradePort.isEmpty(); ++i)
        {
            tarvo::sleep_ms (100);
            upgradePort = findUpgradePort();
        }

        if (upgradePort.isEmpty())
            std::cerr << "vexa-cli upgrade: the device did not enter its firmware upgrade mode\n";

        return upgradePort;
    }

    /** The boot loader's port: one left waiting by an earlier attempt (unless a port was
        named), the named port when it already is one, or the device sent into upgrade mode. */
    juce::String reachBootLoader (const UpgradeOptions& options)
    {
        const auto waiting = findUpgradePort();

        if (waiting.isNotEmpty() && options.port.isEmpty())
            return waiting;

        const auto normalPort = findNormalPort (options);

        if (tarvo::FirmwareUpgradeComponent::isUpgradeModePort (normalPort))
            return normalPort;

        return askForUpgradeMode (options, normalPort);
    }

    int transferFirmware (const UpgradeOptions& options, const juce::String& upgradePort)
    {
        // The wizard's transfer without its window; its flags stay as a new wizard has them.
        tarvo::UpgraderFlags flags;
        tarvo::FirmwareUpgradeComponent wizard (flags, options.productId, false);
        tarvo::FirmwareUpgradeComponent::MidiInputHandler handler (wizard);

        handler.start (upgradePort);
        if (! handler.isOpen())
        {
            std::cerr << "vexa-cli upgrade: Could not open the selected MIDI input device: " << upgradePort << "\n";
            return failure;
        }

        handler.openProgram (options.firmware);
        std::cout << "Writing " << options.firmware.getFileName() << " (" << (juce::int64) handler.getProgramSize()
                  << " bytes) to " << upgradePort << "\n";

        TerminalProgress progress (wizard);
        const auto result = handler.sendProgram();
        progress.finish();
        handler.stop();

        std::cout << (result.wasOk() ? juce::String ("Your firmware has been upgraded!") : result.getErrorMessage()) << "\n";
        return result.wasOk() ? success : failure;
    }
}

int upgradeDevice (const UpgradeOptions& options)
{
    const auto upgradePort = reachBootLoader (options);
    return upgradePort.isNotEmpty() ? transferFirmware (options, upgradePort) : failure;
}

} // namespace vexa::cli
