// vexa-cli upgrade: the firmware upgrade without the wizard's window. It sends the
// upgrade request to the device's normal port, waits for the upgrade-mode port and runs
// the same transfer as the wizard's last step, drawing its progress on the terminal.

#include "CliCommands.h"

#include <tarvo_firmware/tarvo_firmware.h>

#include "SimulatedDevice.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    const char* const upgradeUsage =
        "Usage: vexa-cli upgrade FIRMWARE.bin [--port NAME] [--pid ID]\n"
        "                        [--simulate [--fast] [--dump-received FILE] [--dump-sent FILE]]\n"
        "\n"
        "Sends the device into its boot loader and writes the firmware image to it.\n"
        "  --port NAME             the device's MIDI port (default: the first port of the product)\n"
        "  --pid ID                the product id (default 179, the Dorren Zave)\n"
        "  --simulate              upgrade a simulated device instead of a real one\n"
        "  --fast                  with --simulate: no pacing pauses, 1 ms polls\n"
        "  --dump-received FILE    with --simulate: write the image the device kept\n"
        "  --dump-sent FILE        with --simulate: write every MIDI message sent to the\n"
        "                          device during the transfer, in order, as raw bytes\n";

    struct Options
    {
        juce::File firmware;
        juce::String port;
        int productId = 179;
        bool simulate = false, fast = false;
        juce::File dumpReceived, dumpSent;
    };

    std::optional<Options> parse (const juce::StringArray& args)
    {
        Options options;
        bool haveFile = false;

        for (int i = 0; i < args.size(); ++i)
        {
            const auto& arg = args[i];
            const auto needsValue = arg == "--port" || arg == "--pid" || arg == "--dump-received" || arg == "--dump-sent";

            if (needsValue && i + 1 >= args.size())
            {
                std::cerr << "vexa-cli upgrade: " << arg << " needs a value\n";
                return std::nullopt;
            }

            if (arg == "--port")                options.port = args[++i];
            else if (arg == "--pid")
            {
                const auto value = args[++i];
                if (! value.containsOnly ("-0123456789") || value.isEmpty())
                {
                    std::cerr << "vexa-cli upgrade: --pid takes a number\n";
                    return std::nullopt;
                }
                options.productId = value.getIntValue();
            }
            else if (arg == "--simulate")       options.simulate = true;
            else if (arg == "--fast")           options.fast = true;
            else if (arg == "--dump-received")  options.dumpReceived = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            else if (arg == "--dump-sent")      options.dumpSent = juce::File::getCurrentWorkingDirectory().getChildFile (args[++i]);
            else if (arg.startsWith ("-") || haveFile)
            {
                std::cerr << "vexa-cli upgrade: unexpected argument '" << arg << "'\n";
                return std::nullopt;
            }
            else
            {
                options.firmware = juce::File::getCurrentWorkingDirectory().getChildFile (arg);
                haveFile = true;
            }
        }

        if (! haveFile)
        {
            std::cerr << "vexa-cli upgrade: no firmware file given\n";
            return std::nullopt;
        }

        if (! options.simulate && (options.fast || options.dumpReceived != juce::File() || options.dumpSent != juce::File()))
        {
            std::cerr << "vexa-cli upgrade: --fast and the dumps need --simulate\n";
            return std::nullopt;
        }

        return options;
    }

    /** Redraws a progress bar on the terminal while the transfer runs the message loop. */
    class TerminalProgress final : private juce::Timer
    {
    public:
        explicit TerminalProgress (tarvo::FirmwareUpgradeComponent& wizardToWatch) : wizard (wizardToWatch) { startTimer (100); }
        ~TerminalProgress() override { stopTimer(); }

        void finish()
        {
            stopTimer();
            draw();
            std::cout << "\n";
        }

    private:
        void timerCallback() override { draw(); }

        void draw()
        {
            // The transfer's part of the wizard's bar runs from 0.8 to 1.0.
            const auto fraction = juce::jlimit (0.0, 1.0, (wizard.getProgress() - 0.8) / 0.2);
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

        tarvo::FirmwareUpgradeComponent& wizard;
        int lastPercent = -1;
        juce::String lastHeading;
    };

    juce::String findUpgradePort()
    {
        return tarvo::DeviceHelpers::getDeviceNames0 (true, false, true)[0];
    }

    /** The device's port in normal operation: the given one, or the first recognised as the product. */
    juce::String findNormalPort (const Options& options)
    {
        if (options.port.isNotEmpty())
            return options.port;

        return tarvo::FirmwareUpgradeComponent::firstTargetNameByPid (options.productId,
                                                                     tarvo::DeviceHelpers::getIapDeviceNames (true, true));
    }

    bool writeFile (const juce::File& file, const std::vector<juce::uint8>& bytes)
    {
        return file.replaceWithData (bytes.data(), bytes.size());
    }

    /** The wizard's check: the file has to be named for the product. */
    bool firmwareSuitsProduct (const Options& options)
    {
        const auto name = options.firmware.getFileNameWithoutExtension().toLowerCase().trim();

        if (tarvo::FirmwareUpgradeComponent::isValidFmwName (name, options.productId))
            return true;

        std::cerr << "vexa-cli upgrade: Not the matching firmware! '" << options.firmware.getFileName()
                  << "' is not named for " << tarvo::Product::getName (tarvo::Product (options.productId)) << "\n";
        return false;
    }

    int upgrade (const Options& options)
    {
        // Find the device, or a boot loader left waiting by an earlier attempt.
        auto upgradePort = findUpgradePort();

        if (upgradePort.isEmpty() || options.port.isNotEmpty())
        {
            const auto normalPort = findNormalPort (options);

            if (tarvo::FirmwareUpgradeComponent::isFwugDevice (normalPort))
            {
                upgradePort = normalPort;
            }
            else
            {
                auto output = tarvo::midiBackend().openOutput (normalPort);

                if (normalPort.isEmpty() || output == nullptr)
                {
                    std::cerr << "vexa-cli upgrade: no MIDI output of "
                              << tarvo::Product::getName (tarvo::Product (options.productId))
                              << (normalPort.isNotEmpty() ? " named '" + normalPort + "'" : juce::String()) << " found\n";
                    return 1;
                }

                std::cout << "Asking " << normalPort << " to enter its firmware upgrade mode...\n";
                tarvo::sendFirmwareUpgradeRequest (*output, options.productId);
                output.reset();

                upgradePort.clear();
                for (int i = 0; i < 100 && upgradePort.isEmpty(); ++i)
                {
                    tarvo::sleep_ms (100);
                    upgradePort = findUpgradePort();
                }

                if (upgradePort.isEmpty())
                {
                    std::cerr << "vexa-cli upgrade: the device did not enter its firmware upgrade mode\n";
                    return 1;
                }
            }
        }

        tarvo::FirmwareUpgradeComponent wizard (options.productId, false);
        tarvo::FirmwareUpgradeComponent::MidiInputHandler handler (wizard);

        handler.start (upgradePort);
        if (! handler.isOpen())
        {
            std::cerr << "vexa-cli upgrade: Could not open the selected MIDI input device: " << upgradePort << "\n";
            return 1;
        }

        handler.openProgram (options.firmware);
        std::cout << "Writing " << options.firmware.getFileName() << " (" << (juce::int64) handler.getProgramSize()
                  << " bytes) to " << upgradePort << "\n";

        TerminalProgress progress (wizard);
        const auto result = handler.sendProgram();
        progress.finish();
        handler.stop();

        std::cout << (result.wasOk() ? juce::String ("Your firmware has been upgraded!") : result.getErrorMessage()) << "\n";
        return result.wasOk() ? 0 : 1;
    }

    int upgradeSimulated (const Options& options)
    {
        tarvo::VirtualMidiBackend midi;
        tarvo::ScopedMidiBackend scopedMidi (midi);

        vexa::sim::SimulatedDevice::Options deviceOptions;
        deviceOptions.normalPortName = options.port.isNotEmpty() ? options.port
                                                                 : tarvo::Product::getName (tarvo::Product (options.productId));
        deviceOptions.upgradeId = tarvo::pid2Upgpid (options.productId);
        deviceOptions.bootLoader.expectedEraseCode = tarvo::calcErase15 (options.productId);
        deviceOptions.recordUpgradeTraffic = options.dumpSent != juce::File();

        vexa::sim::SimulatedDevice device (midi, deviceOptions);

        std::optional<tarvo::ScopedTransferTiming> timing;
        if (options.fast)
        {
            tarvo::TransferTiming fast;
            fast.pacingPauseMs = -1;
            fast.tickMs = 1;
            timing.emplace (fast);
        }

        auto status = upgrade (options);

        if (options.dumpSent != juce::File() && ! writeFile (options.dumpSent, device.upgradeTraffic()))
        {
            std::cerr << "vexa-cli upgrade: cannot write " << options.dumpSent.getFullPathName() << "\n";
            status = juce::jmax (status, 1);
        }

        if (options.dumpReceived != juce::File() && ! writeFile (options.dumpReceived, device.receivedImage()))
        {
            std::cerr << "vexa-cli upgrade: cannot write " << options.dumpReceived.getFullPathName() << "\n";
            status = juce::jmax (status, 1);
        }

        juce::MemoryBlock image;
        options.firmware.loadFileAsData (image);
        const auto kept = device.receivedImage();
        const auto* bytes = static_cast<const juce::uint8*> (image.getData());
        const bool identical = kept.size() >= image.getSize() && std::equal (bytes, bytes + image.getSize(), kept.begin());
        const bool zeroFiller = identical && std::all_of (kept.begin() + (long) image.getSize(), kept.end(), [] (auto b) { return b == 0; });

        std::cout << "The simulated device kept " << (juce::int64) kept.size() << " bytes: the image is "
                  << (identical ? "byte-identical" : "NOT identical");
        if (identical)
            std::cout << ", the " << (juce::int64) (kept.size() - image.getSize()) << " filler bytes after it are "
                      << (zeroFiller ? "zero" : "NOT zero");
        std::cout << ".\n";

        for (const auto& error : device.protocolErrors())
            std::cerr << "protocol error: " << error << "\n";

        return status;
    }
}

int runUpgrade (const juce::StringArray& arguments)
{
    if (arguments.contains ("--help") || arguments.contains ("-h"))
    {
        std::cout << upgradeUsage;
        return 0;
    }

    const auto options = parse (arguments);

    if (! options.has_value())
    {
        std::cerr << upgradeUsage;
        return 2;
    }

    if (! firmwareSuitsProduct (*options))
        return 2;

    return options->simulate ? upgradeSimulated (*options) : upgrade (*options);
}

} // namespace vexa::cli
