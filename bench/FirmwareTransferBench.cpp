// The firmware transfer's speed against its pacing floor: a write frame is 530 messages
// with 1 ms of message loop after every second one, so it cannot take less than 265 ms.
#include <benchmark/benchmark.h>

#include <tarvo_firmware/tarvo_firmware.h>

#include "SimulatedDevice.h"
#include "TestSupport.h"

namespace
{
    constexpr double pacingFloorMs = 265.0;

    double median (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        const auto n = values.size();
        return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0);
    }

    /** A 16 KiB image (32 write frames) to a simulated device that answers at once, with the
        device's own timing. The time of one iteration is the median time per write frame,
        measured between the frames' arrivals at the device. */
    void BM_TransferWriteFrame (benchmark::State& state)
    {
        tarvo::VirtualMidiBackend midi;
        tarvo::ScopedMidiBackend scopedMidi (midi);
        vexa::test::TemporaryFolder folder;

        const auto file = folder.file ("dorren_zuza_bench.bin");
        const auto image = vexa::test::randomBytes (16384, 16384);
        file.replaceWithData (image.getData(), image.getSize());

        std::vector<double> perFrameMedians;

        for (auto _ : state)
        {
            vexa::sim::SimulatedDevice::Options options;
            options.startInBootLoader = true;
            options.bootLoader.replyDelayMs = 0.0;
            vexa::sim::SimulatedDevice device (midi, options);

            tarvo::UpgraderFlags flags;
            tarvo::FirmwareUpgradeComponent wizard (flags, 179, false);
            tarvo::FirmwareUpgradeComponent::MidiInputHandler handler (wizard);
            handler.start ("Tarvo firmware upgrade 1.3");
            handler.openProgram (file);

            const auto result = handler.sendProgram();
            handler.stop();

            if (result.failed())
            {
                state.SkipWithError (result.getErrorMessage().toRawUTF8());
                break;
            }

            std::vector<double> intervals;
            std::optional<std::chrono::steady_clock::time_point> previous;

            for (const auto& frame : device.receivedFrames())
            {
                if (frame.command != tarvo::cmdWrite)
                    continue;

                if (previous.has_value())
                    intervals.push_back (std::chrono::duration<double, std::milli> (frame.completedAt - *previous).count());

                previous = frame.completedAt;
            }

            const auto perFrame = median (intervals);
            perFrameMedians.push_back (perFrame);
            state.SetIterationTime (perFrame / 1000.0);
        }

        const auto perFrame = median (perFrameMedians);
        state.counters["frame_ms"] = perFrame;
        state.counters["floor_ms"] = pacingFloorMs;
        state.counters["x_floor"] = perFrame / pacingFloorMs;
    }

    /** One pacing pause: what a "1 ms" run of the message loop really costs. */
    void BM_PacingPause (benchmark::State& state)
    {
        for (auto _ : state)
            tarvo::sleep_ms (1);
    }

    /** Building and sending one write frame's 530 messages without any pause: the work
        between the pauses. */
    void BM_SendWriteFrameUnpaced (benchmark::State& state)
    {
        tarvo::VirtualMidiBackend midi;
        size_t received = 0;
        midi.addOutput ("Device", [&] (const juce::MidiMessage&) { ++received; });
        auto output = midi.openOutput (juce::String ("Device"));

        std::vector<juce::uint8> block (512, 0x5a);
        juce::MidiBuffer oneEvent;

        for (auto _ : state)
        {
            const auto frame = tarvo::makeWriteFrame (7, block.data(), block.size());
            for (const auto byte : frame)
            {
                oneEvent.clear();
                oneEvent.addEvent (tarvo::makeNibbleMessage (byte), 0);
                tarvo::sendMidiBuffer (*output, oneEvent);
            }
        }

        benchmark::DoNotOptimize (received);
    }
}

BENCHMARK (BM_TransferWriteFrame)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK (BM_PacingPause)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_SendWriteFrameUnpaced)->Unit (benchmark::kMicrosecond);
