// The mapping upload against the pauses its protocol prescribes: 2 ms after the start
// message, 1 ms after each of the 261 packets and 1 ms after the end message, 264 ms in
// all. The upload sleeps through them, so its wall time can only come close to that.
#include <benchmark/benchmark.h>

#include "mapping/MappingRules.h"
#include "ModelSupport.h"
#include "SimulatedDevice.h"
#include "SimulatedMappingDecoder.h"
#include "upload/MappingStream.h"

namespace
{
    constexpr double prescribedPausesMs = 264.0;

    /** One complete upload of the Mackie map through the model, to the simulated device,
        which decodes every message. Reported per upload, with its ratio to 264 ms. */
    void BM_MappingUpload (benchmark::State& state)
    {
        vexa::test::FreshModel model;
        auto& tables = model->getWorkingTables();
        MappingRules::regenerateMap (tables, model->getCurrentMap(), SurfacePage());

        tarvo::VirtualMidiBackend midi;
        tarvo::ScopedMidiBackend useVirtualPorts (midi);
        vexa::sim::SimulatedMappingDecoder decoder;
        vexa::sim::SimulatedDevice device (midi);
        decoder.attachTo (device);
        model->setCurrentOutputDevice ("DorrenZuza");

        double totalMs = 0.0;

        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            const auto result = model->sendCurrentMap();
            const auto ms = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();

            if (result.failed() || ! decoder.protocolErrors().isEmpty())
            {
                state.SkipWithError ("the upload failed or the device found protocol errors");
                break;
            }

            totalMs += ms;
            state.SetIterationTime (ms / 1000.0);
        }

        vexa::sim::SimulatedMappingDecoder::detachFrom (device);

        const auto perUpload = totalMs / (double) juce::jmax ((benchmark::IterationCount) 1, state.iterations());
        state.counters["upload_ms"] = perUpload;
        state.counters["x_pauses"] = perUpload / prescribedPausesMs;
    }

    /** The pauses alone: 2 ms, 261 times 1 ms, 1 ms of juce::Thread::sleep. The gap between
        this and 264 ms is the sleep's own overshoot. */
    void BM_UploadPausesOnly (benchmark::State& state)
    {
        double totalMs = 0.0;

        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            const tarvo::ScopedPreciseSleep onTime;   // as the upload sleeps

            juce::Thread::sleep (2);
            for (int packet = 0; packet < 261; ++packet)
                juce::Thread::sleep (1);
            juce::Thread::sleep (1);

            totalMs += std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
        }

        const auto perUpload = totalMs / (double) juce::jmax ((benchmark::IterationCount) 1, state.iterations());
        state.counters["pauses_ms"] = perUpload;
        state.counters["x_pauses"] = perUpload / prescribedPausesMs;
    }

    /** The whole stream of the Mackie map without pauses, into the decoding device: the
        work the upload does between its pauses. */
    void BM_UploadStreamUnpaced (benchmark::State& state)
    {
        vexa::test::FreshModel model;
        auto& tables = model->getWorkingTables();
        MappingRules::regenerateMap (tables, model->getCurrentMap(), SurfacePage());

        tarvo::VirtualMidiBackend midi;
        vexa::sim::SimulatedMappingDecoder decoder;
        vexa::sim::SimulatedDevice device (midi);
        decoder.attachTo (device);
        auto output = midi.openOutput (juce::String ("DorrenZuza"));

        for (auto _ : state)
            MappingStream::write (*output, model->getWorkingTables(), model->getCurrentMap(), {});

        output = nullptr;
        vexa::sim::SimulatedMappingDecoder::detachFrom (device);

        if (! decoder.protocolErrors().isEmpty())
            state.SkipWithError ("the device found protocol errors");
    }
}

BENCHMARK (BM_MappingUpload)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (BM_UploadPausesOnly)->Unit (benchmark::kMillisecond)->Iterations (5)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (BM_UploadStreamUnpaced)->Unit (benchmark::kMicrosecond);
