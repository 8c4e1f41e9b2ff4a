// The device monitor's costs: decoding and naming one incoming message by the current
// map (on the message thread, once per message), and the window's handling of a burst
// of 10,000 messages from the device: taking them from the MIDI thread's queue,
// decoding and naming them, trimming the log, refreshing the list and painting it.
#include <benchmark/benchmark.h>

#include "editor/monitorwindow/MonitorComponent.h"
#include "mapping/MappingRules.h"
#include "ModelSupport.h"
#include "monitor/MessageReader.h"

namespace
{
    void BM_MonitorReadIncomingMessage (benchmark::State& state)
    {
        const int mode = (int) state.range (0);
        vexa::test::FreshModel model;
        auto& tables = model->getWorkingTables();
        model->setCurrentMode (CtMode (mode));
        model->setCurrentReference (CtRefs (CtRefs::steinberg));
        MappingRules::regenerateMap (tables, model->getCurrentMap(), SurfacePage());
        MessageReader reader (model->getWorkingTables(), model->getCurrentMap());

        // A button's press as the device sends it in each protocol: Mackie a note, HUI
        // the port after its zone.
        const bool hui = CtMode (mode).isHui();
        const juce::uint8 zone[] = { 0xb0, 0x0f, 0x09 };
        const juce::uint8 message[] = { (juce::uint8) (hui ? 0xb0 : 0x90), (juce::uint8) (hui ? 0x2f : 0x32), (juce::uint8) (hui ? 0x41 : 0x7f) };

        if (hui)
            reader.read (zone, 3, MonitorEntry::Direction::in, 0.0);

        for (auto _ : state)
        {
            auto entry = reader.read (message, 3, MonitorEntry::Direction::in, 0.0);
            benchmark::DoNotOptimize (entry.controlId);
        }
    }

    void BM_MonitorWindowBurstOf10000 (benchmark::State& state)
    {
        vexa::test::FreshModel model;
        tarvo::VirtualMidiBackend ports;
        const tarvo::ScopedMidiBackend use (ports);
        const int input = ports.addInput ("DorrenZuza");
        ports.addOutput ("DorrenZuza");
        model->setCurrentOutputDevice ("DorrenZuza");

        DeviceMonitor monitor (*model);
        MonitorComponent view (monitor);
        juce::Image canvas (juce::Image::ARGB, view.getWidth(), view.getHeight(), true, juce::SoftwareImageType());

        for (auto _ : state)
        {
            state.PauseTiming();
            for (int i = 0; i < 10000; ++i)
                ports.sendToInput (input, juce::MidiMessage (0x90, i & 0x7f, 0x7f));
            ports.waitUntilDelivered();
            state.ResumeTiming();

            monitor.drain();   // refreshes the view through onLogChanged
            juce::Graphics g (canvas);
            view.paintEntireComponent (g, true);
        }

        state.counters["log entries"] = (double) monitor.getLog().size();
    }
}

BENCHMARK (BM_MonitorReadIncomingMessage)->DenseRange (0, ControlModes::count - 1)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_MonitorWindowBurstOf10000)->Unit (benchmark::kMillisecond)->Iterations (20);
