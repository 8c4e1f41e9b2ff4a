// Mapping sheets: the time to make one (a regenerated copy of the map, the surface's
// picture from the panel's layout, every label of every page), to draw it as a 300 dpi PNG and as a PDF, and whether a thousand of them
// in a row keep the process's memory flat.
#include <benchmark/benchmark.h>

#include "editor/sheet/SheetFiles.h"
#include "ModelSupport.h"

#include <malloc.h>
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

    /** Memory the program holds from the allocator in MiB: what a leak would add to,
        unlike the resident size, which also counts what the allocator keeps for reuse. */
    double allocatedMiB()
    {
        const auto info = mallinfo2();
        return (double) (info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
    }

    MappingSheet makeSheet (MappingModel& model)
    {
        return MappingSheet::ofCurrentMap (model, "bench.vexa", juce::Time::getCurrentTime());
    }

    void BM_SheetMake (benchmark::State& state)
    {
        vexa::test::FreshModel model;
        model->setCurrentMode (CtMode (CtMode::logic));

        for (auto _ : state)
            benchmark::DoNotOptimize (makeSheet (*model));
    }

    void BM_SheetPng (benchmark::State& state)
    {
        vexa::test::FreshModel model;
        model->setCurrentMode (CtMode (CtMode::logic));

        for (auto _ : state)
            benchmark::DoNotOptimize (SheetFiles::pngOf (makeSheet (*model)));
    }

    void BM_SheetPdf (benchmark::State& state)
    {
        vexa::test::FreshModel model;
        model->setCurrentMode (CtMode (CtMode::logic));

        for (auto _ : state)
            benchmark::DoNotOptimize (SheetFiles::pdfOf (makeSheet (*model)));
    }

    /** A thousand sheets, each as a PDF and every tenth also as a PNG. The first two
        hundred warm the caches (fonts, glyphs, cairo's); after them the memory the
        program holds must stay where it was: a leak of 4 KiB a sheet would show. The
        resident size is reported too; it may step up once by a page image (26 MiB)
        that the allocator keeps for the next PNG. */
    void BM_ThousandSheetsKeepMemoryFlat (benchmark::State& state)
    {
        vexa::test::FreshModel model;
        model->setCurrentMode (CtMode (CtMode::usrdefMcp));
        constexpr double allowedGrowthMiB = 3.0;
        constexpr int warmUp = 200;

        for (auto _ : state)
        {
            double allocatedWarm = 0.0, residentWarm = 0.0;

            for (int i = 0; i < 1000; ++i)
            {
                const auto sheet = makeSheet (*model);
                benchmark::DoNotOptimize (SheetFiles::pdfOf (sheet));

                if (i % 10 == 0)
                    benchmark::DoNotOptimize (SheetFiles::pngOf (sheet));

                if (i == warmUp - 1)
                {
                    allocatedWarm = allocatedMiB();
                    residentWarm = residentMiB();
                }
            }

            const double growth = allocatedMiB() - allocatedWarm;
            state.counters["allocated_growth_MiB"] = growth;
            state.counters["resident_growth_MiB"] = residentMiB() - residentWarm;

            if (growth > allowedGrowthMiB)
                state.SkipWithError ("memory grew over a thousand sheets");
        }
    }
}

BENCHMARK (BM_SheetMake)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SheetPng)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SheetPdf)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ThousandSheetsKeepMemoryFlat)->Iterations (1)->Unit (benchmark::kSecond);
