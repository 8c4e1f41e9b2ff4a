// Cost of bringing the control surface in line with the model: regenerating the current
// map and rebinding all 54 on-screen controls with their labels, which the editor does
// after every change of protocol, mode or reference, a loaded file and the reset key.
#include <benchmark/benchmark.h>

#include "editor/surface/MixerSection.h"
#include "ModelSupport.h"

namespace
{
    void BM_SurfaceSetButtonTypes (benchmark::State& state)
    {
        const int mode = (int) state.range (0);
        vexa::test::FreshModel model;
        model->setCurrentMode (CtMode (mode));
        model->setCurrentReference (CtRefs (CtRefs::steinberg));
        const SurfacePage page;
        MixerSection surface (*model, page);

        for (auto _ : state)
            surface.setButtonTypes();
    }

    void BM_SurfaceConstruction (benchmark::State& state)
    {
        vexa::test::FreshModel model;
        const SurfacePage page;

        for (auto _ : state)
        {
            MixerSection surface (*model, page);
            benchmark::DoNotOptimize (surface.getControl (0));
        }
    }
}

BENCHMARK (BM_SurfaceSetButtonTypes)->DenseRange (0, ControlModes::count - 1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_SurfaceConstruction)->Unit (benchmark::kMicrosecond);
