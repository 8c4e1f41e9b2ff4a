// Costs of the mapping data layer: regenerating a map from the working tables, the
// label texts of all 87 controls, and saving a map to a file and loading it back.
#include <benchmark/benchmark.h>

#include "mapping/WorkingTables.h"
#include "ModelSupport.h"

namespace
{
    const char* modeName (int mode)   { return ControlModes::rows[mode].slug; }

    /** One control's label from the rule building blocks, as the on-screen control puts it together. */
    juce::String labelText (const WorkingTables& tables, int mode, CtRefs refs, const juce::ValueTree& control)
    {
        const int id = control[Tags::cid];
        const int kind = MappingRules::kindForCid (id);
        const int value = control[Tags::value];

        if (CtMode (mode).isUserDefinedHui())
            return MappingRules::choiceText (mode, kind, MappingRules::choiceOfValue (tables, mode, kind, MappingRules::huiFunctionOfPair (kind, control[Tags::v1], control[Tags::v2], SurfacePage()), SurfacePage()), 11, SurfacePage());

        if (CtMode (mode).isHui())
            return MappingRules::choiceText (mode, kind, MappingRules::choiceOfValue (tables, mode, kind, value, SurfacePage()), 11, SurfacePage());

        switch (MappingRules::getMsgType (tables, mode, id))
        {
            case 9:  return juce::String::fromUTF8 (! CtMode (mode).choosesMessageNumbers() ? MappingRules::getName (mode, kind, MappingRules::messageNumberOf (tables, mode, id))
                                                                           : MappingRules::noteFunctionName (refs, value));
            case 11: return juce::String::formatted ("CC%d", value);
            case 14: return juce::String::formatted ("PB.%d", MappingRules::getChan (tables, mode, id));
            default: return {};
        }
    }

    void BM_RegenerateMap (benchmark::State& state)
    {
        const int mode = (int) state.range (0);
        state.SetLabel (modeName (mode));
        vexa::test::FreshModel model;
        auto& tables = model->getWorkingTables();
        model->setCurrentMode (CtMode (mode));
        const auto map = model->getCurrentMap();
        MappingRules::regenerateMap (tables, map, SurfacePage());

        for (auto _ : state)
            MappingRules::regenerateMap (tables, map, SurfacePage());   // values unchanged: the common case after a mode switch
    }

    void BM_RegenerateEditedMap (benchmark::State& state)
    {
        // Every control's message number changes between two regenerations.
        vexa::test::FreshModel model;
        auto& tables = model->getWorkingTables();
        model->setCurrentMode (CtMode (3));
        const auto map = model->getCurrentMap();

        for (auto _ : state)
        {
            for (auto& row : tables.userMcpRows)
                row[2] ^= 1;

            MappingRules::regenerateMap (tables, map, SurfacePage());
        }
    }

    void BM_LabelsOf87Controls (benchmark::State& state)
    {
        const int mode = (int) state.range (0);
        state.SetLabel (modeName (mode));
        vexa::test::FreshModel model;
        auto& tables = model->getWorkingTables();
        model->setCurrentMode (CtMode (mode));
        model->setCurrentReference (CtRefs (CtRefs::steinberg));
        const auto map = model->getCurrentMap();
        MappingRules::regenerateMap (tables, map, SurfacePage());
        const auto refs = model->getCurrentReference();

        for (auto _ : state)
            for (int id = 1; id <= CtMap::numControls; ++id)
                benchmark::DoNotOptimize (labelText (tables, mode, refs, map.getControlById (id)));
    }

    /** The framework writes through a temporary file and syncs it to the disk, so the wall
        time follows the disk of the temporary folder (TMPDIR); the CPU time is the program's. */
    void BM_SaveThenLoadMappingFile (benchmark::State& state)
    {
        const int mode = (int) state.range (0);
        state.SetLabel (modeName (mode));
        vexa::test::FreshModel model;
        auto& tables = model->getWorkingTables();
        vexa::test::TemporaryFolder folder;
        const auto file = folder.file ("bench.vexa");
        model->setCurrentMode (CtMode (mode));
        MappingRules::regenerateMap (tables, model->getCurrentMap(), SurfacePage());

        for (auto _ : state)
        {
            if (model->saveCurrentMapping (file).failed() || model->openFile (file).failed())
                state.SkipWithError ("round trip failed");
        }
    }
}

namespace
{
    /** The first mode and every user-defined one: the modes whose files load into working tables. */
    void firstAndUserDefinedModes (benchmark::internal::Benchmark* bench)
    {
        for (const auto& row : ControlModes::rows)
            if (row.id == ControlModes::rows[0].id || row.userDefined)
                bench->Arg (row.id);
    }
}

BENCHMARK (BM_RegenerateMap)->DenseRange (0, ControlModes::count - 1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_RegenerateEditedMap)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_LabelsOf87Controls)->DenseRange (0, ControlModes::count - 1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_SaveThenLoadMappingFile)->Apply (firstAndUserDefinedModes)->Unit (benchmark::kMillisecond);
