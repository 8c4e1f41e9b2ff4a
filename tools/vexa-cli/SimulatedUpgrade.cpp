// vexa-cli upgrade --simulate: the same upgrade on a simulated Dorren Zave on virtual
// MIDI ports, then whether the device kept the image byte for byte.

#include "ExitStatus.h"
#include "UpgradeOptions.h"

#include <tarvo_firmware/tarvo_firmware.h>

#include "SimulatedDevice.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    vexa::sim::SimulatedDevice::Options deviceFor (const UpgradeOptions& options)
    {
        vexa::sim::SimulatedDevice::Options device;
        device.normalPortName = options.port.isNotEmpty() ? options.port
                                                          : tarvo::Product::getName (tarvo::Product (options.productId));
        device.upgradeId = tarvo::upgradeIdOf (options.productId);
        device.bootLoader.expectedEraseCode = tarvo::eraseCodeOf (options.productId);
        device.recordUpgradeTraffic = options.dumpSent != juce::File();
        return device;
    }

    /** Writes a dump when one was asked for; false (with the reason printed) when it could not be written. */
    bool writeDump (const juce::File& file, const std::vector<juce::uint8>& bytes)
    {
        if (file == juce::File() || file.replaceWithData (bytes.data(), bytes.size()))
            return true;

        std::cerr << "vexa-cli upgrade: cannot write " << file.getFullPathName() << "\n";
        return false;
    }

    /** Whether the device kept the image byte for byte, and zeros in the rest of its last block. */
    void reportKeptImage (const juce::File& firmware, const std::vector<juce::uint8>& kept)
    {
        // Read as the transfer reads it: never blocking on a FIFO or a device, never more
        // than the largest image the device could have kept.
        juce::MemoryBlock image;
        const bool readable = tarvo::WholeFiles::readRegularFile (firmware, image, kept.size());
        const auto* bytes = static_cast<const juce::uint8*> (image.getData());
        const bool identical = readable && kept.size() >= image.getSize() && std::equal (bytes, bytes + image.getSize(), kept.begin());
        const bool zeroFiller = identical && std::all_of (kept.begin() + (long) image.getSize(), kept.end(), [] (auto b) { return b == 0; });

        std::cout << "The simulated device kept " << (juce::int64) kept.size() << " bytes: the image is "
                  << (identical ? "byte-identical" : "NOT identical");
        if (identical)
            std::cout << ", the " << (juce::int64) (kept.size() - image.getSize()) << " filler bytes after it are "
                      << (zeroFiller ? "zero" : "NOT zero");
        std::cout << ".\n";
    }
}

int upgradeSimulatedDevice (const UpgradeOptions& options)
{
    tarvo::VirtualMidiBackend midi;
    const tarvo::ScopedMidiBackend scopedMidi (midi);
    vexa::sim::SimulatedDevice device (midi, deviceFor (options));

    // --fast: no pacing pauses and 1 ms polls; the device answers at once anyway.
    std::optional<tarvo::ScopedTransferTiming> timing;
    if (options.fast)
    {
        tarvo::TransferTiming fast;
        fast.pacingPauseMs = -1;
        fast.tickMs = 1;
        timing.emplace (fast);
    }

    auto status = upgradeDevice (options);

    const auto sentWritten = writeDump (options.dumpSent, device.upgradeTraffic());
    const auto receivedWritten = writeDump (options.dumpReceived, device.receivedImage());

    if (! sentWritten || ! receivedWritten)
        status = juce::jmax (status, (int) failure);

    reportKeptImage (options.firmware, device.receivedImage());

    for (const auto& error : device.protocolErrors())
        std::cerr << "protocol error: " << error << "\n";

    return status;
}

} // namespace vexa::cli
