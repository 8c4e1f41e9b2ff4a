#include <gtest/gtest.h>

#include "ModelSupport.h"
#include "Rendering.h"
#include "TestSupport.h"
#include "editor/MonitorComponent.h"
#include "model/This.h"

// The monitor beside the chosen output, and its window's controls: which input it
// listens on, the direction filter, Pause, Clear and Save Log, driven off-screen.

namespace
{
    using namespace vexa::test;

    class MonitorView : public ::testing::Test
    {
    protected:
        MonitorView()
        {
            deviceIn = ports.addInput ("DorrenZuza");
            ports.addOutput ("DorrenZuza");
            ports.addOutput ("Other Synth");
        }

        void arrive (std::initializer_list<juce::MidiMessage> messages)
        {
            for (const auto& m : messages)
                ports.sendToInput (deviceIn, m);
            ports.waitUntilDelivered();
            monitor->drain();
        }

        ScopedProgramFolders settingsFolder;
        FreshModel model;
        tarvo::VirtualMidiBackend ports;
        tarvo::ScopedMidiBackend useVirtualPorts { ports };
        int deviceIn = 0;
        std::unique_ptr<DeviceMonitor> monitor = std::make_unique<DeviceMonitor>();
        TemporaryFolder folder;
    };
}

TEST_F (MonitorView, ListensBesideTheChosenOutputAndLetsGoOfIt)
{
    auto view = std::make_unique<MonitorComponent> (*monitor);
    EXPECT_EQ (monitor->inputStatus(), "No device connected");

    model->setCurrentOutputDevice ("DorrenZuza");
    monitor->followChosenOutput();
    EXPECT_EQ (ports.getNumOpenInputs(), 1);
    view->refresh();
    EXPECT_EQ (view->getStatusLabel().getText(), "Input: DorrenZuza");

    // Another output without an input of its name: the device's input closes, and the
    // monitor says it found none.
    model->setCurrentOutputDevice ("Other Synth");
    monitor->followChosenOutput();
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
    EXPECT_EQ (monitor->inputStatus(), "No input found for Other Synth");

    model->setCurrentOutputDevice ("DorrenZuza");
    monitor->followChosenOutput();
    EXPECT_EQ (ports.getNumOpenInputs(), 1);

    view = nullptr;      // the program ends: the window goes before the monitor it shows
    monitor = nullptr;
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
}

TEST_F (MonitorView, FilterPauseClearAndSaveLog)
{
    model->setCurrentOutputDevice ("DorrenZuza");
    monitor->followChosenOutput();
    MonitorComponent view (*monitor);

    arrive ({ juce::MidiMessage::noteOn (1, 50, (juce::uint8) 127) });
    ASSERT_TRUE (model->sendCurrMappings().wasOk());
    arrive ({ juce::MidiMessage::controllerEvent (1, 16, 1) });

    ASSERT_EQ (view.visibleLines().size(), 3);
    EXPECT_TRUE (view.visibleLines()[0].contains ("  in   90 32 7F ")) << view.visibleLines()[0];
    EXPECT_TRUE (view.visibleLines()[1].startsWith ("+ ")) << view.visibleLines()[1];
    EXPECT_TRUE (view.visibleLines()[2].contains ("#76 Main knob")) << view.visibleLines()[2];

    view.getFilterBox().setSelectedId (2, juce::sendNotificationSync);   // in only
    EXPECT_EQ (view.visibleLines().size(), 2);

    const auto file = folder.file ("monitor.txt");
    ASSERT_TRUE (view.saveLogTo (file));
    const auto saved = juce::StringArray::fromLines (file.loadFileAsString().trimEnd());
    ASSERT_EQ (saved.size(), 2);
    EXPECT_TRUE (saved[0].contains ("Note On, channel 1, 50")) << saved[0];

    view.getPauseButton().setToggleState (true, juce::sendNotificationSync);
    arrive ({ juce::MidiMessage::noteOn (1, 51, (juce::uint8) 127) });
    EXPECT_EQ (view.visibleLines().size(), 2);
    view.getPauseButton().setToggleState (false, juce::sendNotificationSync);

    view.getClearButton().triggerClick();
    runMessageLoopUntil ([&] { return view.visibleLines().isEmpty(); }, 3000);
    EXPECT_TRUE (view.visibleLines().isEmpty());
    EXPECT_EQ (monitor->getLog().size(), 0u);
}

TEST_F (MonitorView, DrawsItsLinesWithTheNewestInView)
{
    model->setCurrentOutputDevice ("DorrenZuza");
    monitor->followChosenOutput();
    MonitorComponent view (*monitor);

    // More lines than the list shows: the newest must be the one in view at the bottom.
    for (int burst = 0; burst < 4; ++burst)
    {
        for (int i = 0; i < 20; ++i)
            ports.sendToInput (deviceIn, juce::MidiMessage::noteOn (1, burst * 20 + i, (juce::uint8) 100));
        ports.waitUntilDelivered();
        monitor->drain();
    }

    ASSERT_LT (view.getList().getNumRowsOnScreen(), 80);
    const auto lastRow = view.getList().getRowContainingPosition (20, view.getList().getHeight() - 3);
    EXPECT_EQ (lastRow, 79);

    const auto image = renderComponent (view, juce::Colours::white);
    savePng (image, "device-monitor-headless.png");

    // Dark text in the list's area: its lines were drawn.
    const auto list = view.getList().getBounds();
    int dark = 0;
    for (int y = list.getY(); y < list.getBottom(); y += 2)
        for (int x = list.getX(); x < list.getRight(); x += 2)
            if (image.getPixelAt (x, y).getBrightness() < 0.3f)
                ++dark;
    EXPECT_GT (dark, 500);
}
