// How long the program takes over the documents that try its readers hardest
// (tests/support/HostileDocuments): a shared mapping file opened in the editor and a
// firmware catalogue from the server. Target: one second each in the Release build; a
// document read more slowly says so in its label.
#include <benchmark/benchmark.h>

#include <chrono>

#include "HostileDocuments.h"
#include "ModelSupport.h"

namespace
{
    constexpr double targetSeconds = 1.0;

    /** Times the loop's body and labels the run with the document's name, and with the
        target when the mean read took longer. */
    template <typename Read>
    void timeEachRead (benchmark::State& state, const char* name, Read read)
    {
        double seconds = 0.0;

        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            read();
            seconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        }

        const auto mean = state.iterations() > 0 ? seconds / (double) state.iterations() : 0.0;
        state.counters["target_s"] = targetSeconds;
        state.SetLabel (std::string (name) + (mean > targetSeconds ? "  [OVER THE 1 s TARGET]" : ""));
    }

    void BM_OpenHostileMappingFile (benchmark::State& state)
    {
        const auto document = vexa::test::hostileMappingFiles()[(size_t) state.range (0)];
        vexa::test::FreshModel model;
        vexa::test::TemporaryFolder folder;
        const auto file = folder.file ("shared.vexa");
        const auto content = document.content (folder.file ("secret.txt"));

        if (! file.replaceWithData (content.getData(), content.getSize()))
        {
            state.SkipWithError ("cannot write the document");
            return;
        }

        timeEachRead (state, document.name, [&]
        {
            model->setCurrentMode (CtMode (CtMode::mackie));
            benchmark::DoNotOptimize (model->openFile (file));
        });
    }

    void BM_ReadHostileCatalogue (benchmark::State& state)
    {
        const auto catalogue = vexa::test::hostileCatalogues()[(size_t) state.range (0)];
        const auto content = catalogue.content();

        timeEachRead (state, catalogue.name, [&]
        {
            juce::ValueTree firmwares ("firmwares");
            benchmark::DoNotOptimize (tarvo::Product::readAvailableFirmwares (179, content, firmwares));
        });
    }

    void everyMappingFile (benchmark::internal::Benchmark* bench)
    {
        for (size_t i = 0; i < vexa::test::hostileMappingFiles().size(); ++i)
            bench->Arg ((int64_t) i);
    }

    void everyCatalogue (benchmark::internal::Benchmark* bench)
    {
        for (size_t i = 0; i < vexa::test::hostileCatalogues().size(); ++i)
            bench->Arg ((int64_t) i);
    }
}

BENCHMARK (BM_OpenHostileMappingFile)->Apply (everyMappingFile)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReadHostileCatalogue)->Apply (everyCatalogue)->Unit (benchmark::kMillisecond);
