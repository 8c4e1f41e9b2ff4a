// Mapping sheets: the time to make one (the surface bound to the map, every label of
// every page), to draw it as a 300 dpi PNG and as a PDF, and whether a thousand of them
// in a row keep the process's memory flat.
#include <benchmark/benchmark.h>

#include "editor/SheetFiles.h"
#include "ModelSupport.h"

#include <unistd.h>

namespace
{
    /** Resident memory of the process in MiB, from /proc. */
    double residentMiB()
    {
        long pages = 0, resident = 0;
        if (auto* statm = std::fopen ("/proc/self/statm", "r"))
        {
            if (std::fscanf (statm, "%ld %ld", &pages, &resident) != 2)
                resident = 0;
            std::fclose (statm);
        }
        return (double) resident * (double) sysconf (_SC_PAGESIZE) / (1024.0 * 1024.0);
    }

    MappingSheet makeSheet()
    {
        return MappingSheet::ofCurrentMap ("bench.vexa", juce::Time::getCurrentTime());
    }

    void BM_SheetMake (benchmark::State& state)
    {
        vexa::test::FreshModel model;
        model->setCtMode (CtMode (CtMode::logic));

        for (auto _ : state)
            benchmark::DoNotOptimize (makeSheet());
    }

    void BM_SheetPng (benchmark::State& state)
    {
        vexa::test::FreshModel model;
        model->setCtMode (CtMode (CtMode::logic));

        for (auto _ : state)
            benchmark::DoNotOptimize (SheetFiles::pngOf (makeSheet()));
    }

    void BM_SheetPdf (benchmark::State& state)
    {
        vexa::test::FreshModel model;
        model->setCtMode (CtMode (CtMode::logic));

        for (auto _ : state)
            benchmark::DoNotOptimize (SheetFiles::pdfOf (makeSheet()));
    }

    /** A thousand sheets, each as a PDF and every tenth also as a PNG. The first two
        hundred warm the caches (fonts, glyphs, cairo's) and let the allocator settle on
        keeping one 26 MB page image around (it does after a few PNGs); after them memory
        must stay where it was: a leak of 16 KiB a sheet would show. */
    void BM_ThousandSheetsKeepMemoryFlat (benchmark::State& state)
    {
        vexa::test::FreshModel model;
        model->setCtMode (CtMode (CtMode::usrdefMcp));
        constexpr double allowedGrowthMiB = 12.0;
        constexpr int warmUp = 200;

        for (auto _ : state)
        {
            double warm = 0.0;

            for (int i = 0; i < 1000; ++i)
            {
                const auto sheet = makeSheet();
                benchmark::DoNotOptimize (SheetFiles::pdfOf (sheet));

                if (i % 10 == 0)
                    benchmark::DoNotOptimize (SheetFiles::pngOf (sheet));

                if (i == warmUp - 1)
                    warm = residentMiB();
            }

            const double growth = residentMiB() - warm;
            state.counters["growth_MiB"] = growth;
            state.counters["resident_MiB"] = warm;

            if (growth > allowedGrowthMiB)
                state.SkipWithError ("memory grew over a thousand sheets");
        }
    }
}

BENCHMARK (BM_SheetMake)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SheetPng)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SheetPdf)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ThousandSheetsKeepMemoryFlat)->Iterations (1)->Unit (benchmark::kSecond);
