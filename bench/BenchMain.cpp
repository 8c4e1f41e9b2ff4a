// Benchmarks run with the framework initialised, as the program does.
#include <benchmark/benchmark.h>
#include <tarvo_core/tarvo_core.h>

#include "TestSupport.h"

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;
    ::benchmark::Initialize (&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    vexa::test::prepareTestProcess();   // models built here write their settings into a temporary folder
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    vexa::test::finishTestProcess();
    return 0;
}
