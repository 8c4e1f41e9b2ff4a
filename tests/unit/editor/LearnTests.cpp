#include "EditorPanelFixture.h"

#include "editor/monitorwindow/MonitorComponent.h"
#include "mapping/ControlNames.h"
#include "monitor/DeviceMonitor.h"
#include "SimulatedControls.h"

// The whole path of a touch on the device: the editor uploads a map to the simulated
// Dorren Zave, the device's hand presses, turns and moves its controls, the device sends
// what its decoded upload says, and the editor's monitor names the control by the
// current map while Learn selects it, paging the surface to it.

namespace
{
    using namespace vexa::test;

    struct Touch
    {
        int id;
        int layer;      // layer the surface must show, -1 for any
        int bank;       // knob bank (1 for 5-8) the surface must show, -1 for any
        int zoom;       // 0 none, 12 or 34 the pair's buttons, -1 any
    };

    // A channel button in two layers, a knob and a button below the knobs in both banks,
    // the fader, its touch sensor, the jog wheel and a jog half of each zoom/direction pair.
    const Touch touches[] = {
        { 3,  0, -1, -1 }, { 11, 1, -1, -1 }, { 38, 4, -1, -1 },
        { 78, -1, 0, -1 }, { 82, -1, 1, -1 }, { 64, -1, 0, -1 }, { 73, -1, 1, -1 },
        { 87, -1, -1, -1 }, { 86, -1, -1, -1 },
        { 85, -1, -1, 0 }, { 69, -1, -1, 12 }, { 70, -1, -1, 34 },
    };

    class Learn : public EditorPanel, public ::testing::WithParamInterface<int>
    {
    protected:
        void SetUp() override
        {
            chooseMode (CtMode (GetParam()));
            connectDevice();
            monitor().followChosenOutput();
            ASSERT_EQ (monitor().getInputName(), devicePort);
            sendWithKey();
            ASSERT_TRUE (hand.hasMap());
            monitor().setLearning (true);
        }

        DeviceMonitor& monitor()   { return panel->getDeviceMonitor(); }

        /** The hand operates the control; the monitor takes in what arrived. Returns the
            incoming entries this added. */
        std::vector<MonitorEntry> operate (int id)
        {
            const auto before = monitor().getLog().totalAdded();
            const int sent = hand.play (id);
            ports.waitUntilDelivered();
            monitor().drain();

            const auto& entries = monitor().getLog().entries();
            const auto added = (size_t) (monitor().getLog().totalAdded() - before);
            EXPECT_EQ ((int) added, sent) << "control " << id;
            return { entries.end() - (long) added, entries.end() };
        }

        SimulatedControls hand { device, decoder };
    };
}

TEST_P (Learn, EveryKindOfControlIsNamedAndSelectedOnItsPage)
{
    for (const auto& touch : touches)
    {
        SCOPED_TRACE ("control " + std::to_string (touch.id));
        const auto entries = operate (touch.id);
        ASSERT_FALSE (entries.empty());

        // Every message that completes a control's message names it: the control itself,
        // or, when several send it, one of them first in panel order and the others.
        const auto& last = entries.back();
        std::vector<int> senders { last.controlId };
        senders.insert (senders.end(), last.otherControlIds.begin(), last.otherControlIds.end());
        ASSERT_NE (std::find (senders.begin(), senders.end(), touch.id), senders.end()) << last.meaning;
        const auto& order = MessageSenders::panelOrder();
        EXPECT_TRUE (std::is_sorted (senders.begin(), senders.end(), [&] (int a, int b)
        {
            return std::find (order.begin(), order.end(), a) < std::find (order.begin(), order.end(), b);
        }));
        EXPECT_TRUE (last.control.startsWith ("#" + juce::String (last.controlId) + " " + ControlNames::nameOf (last.controlId))) << last.control;
        EXPECT_TRUE (last.isIncoming());

        // Learn selected the first sender, with the surface showing it.
        EXPECT_EQ (state().selectedControlId, last.controlId);
        ASSERT_NE (selected(), nullptr);
        EXPECT_EQ (selectedId(), last.controlId);

        if (last.controlId == touch.id)
        {
            if (touch.layer >= 0) EXPECT_EQ (state().page.layer, touch.layer);
            if (touch.bank >= 0)  EXPECT_EQ ((int) state().page.knobsFiveToEight, touch.bank);
            if (touch.zoom == 0)  EXPECT_EQ (state().page.zoomDirection, 0);
            if (touch.zoom == 12) EXPECT_TRUE (inRange (state().page.zoomDirection, 1, 2));
            if (touch.zoom == 34) EXPECT_TRUE (inRange (state().page.zoomDirection, 3, 4));
        }
    }
}

TEST_P (Learn, TheUploadIsOneEntryThatOpensIntoItsMessages)
{
    MonitorComponent view (monitor());
    view.getFilterBox().setSelectedId (3, juce::sendNotificationSync);   // out only

    ASSERT_EQ (view.visibleLines().size(), 1);
    EXPECT_TRUE (view.visibleLines()[0].contains ("Upload: start, 87 descriptors, end, 526 messages in ")) << view.visibleLines()[0];

    view.toggleExpanded (0);
    const auto lines = view.visibleLines();
    ASSERT_EQ (lines.size(), 1 + 526);
    EXPECT_TRUE (lines[1].contains ("EF 7F 7F")) << lines[1];
    EXPECT_TRUE (lines[2].contains ("SysEx, 9 bytes")) << lines[2];
    EXPECT_TRUE (lines[526].contains ("9E 7F 7F")) << lines[526];

    view.toggleExpanded (0);
    EXPECT_EQ (view.visibleLines().size(), 1);
}

INSTANTIATE_TEST_SUITE_P (AllModes, Learn,
                          ::testing::Values ((int) CtMode::mackie, (int) CtMode::logic, (int) CtMode::proTools,
                                             (int) CtMode::usrdefMcp, (int) CtMode::usrdefHui));

TEST_P (Learn, AMessageOfSeveralControlsSelectsTheFirstAndNamesTheOthers)
{
    // Find a control whose message another control, earlier in panel order, sends too.
    const MessageSenders senders (model->getWorkingTables(), model->getCurrentMap());
    int shared = 0;
    std::vector<int> sendersOfShared;

    for (int id : MessageSenders::panelOrder())
    {
        const auto messages = hand.operate (id);
        if (messages.empty() || shared != 0)
            continue;

        const auto& m = messages.front();
        const auto& ids = senders.sendersOf (MessageDecoding::decode (m.getRawData(), m.getRawDataSize()),
                                             m.getRawData()[1] == MessageDecoding::huiZoneController ? m.getRawData()[2] : -1);
        if (ids.size() > 1 && ids.front() != id)
        {
            shared = id;
            sendersOfShared = ids;
        }
    }

    if (shared == 0)
        GTEST_SKIP() << "every control of this map sends a message of its own";

    const auto entries = operate (shared);
    ASSERT_FALSE (entries.empty());
    const auto& last = entries.back();
    EXPECT_EQ (last.controlId, sendersOfShared.front());
    EXPECT_EQ (last.otherControlIds, std::vector<int> (sendersOfShared.begin() + 1, sendersOfShared.end()));
    EXPECT_TRUE (last.control.contains ("also sent by #" + juce::String (sendersOfShared[1]))) << last.control;
    EXPECT_EQ (state().selectedControlId, sendersOfShared.front());
}

TEST_P (Learn, AMessageNoControlSendsIsOnlyListed)
{
    operate (11);
    ASSERT_EQ (state().selectedControlId, 11);
    const int layer = state().page.layer;

    // A note on channel 6 and a SysEx: no control of any factory map sends them.
    hand.send ({ juce::MidiMessage::noteOn (6, 100, (juce::uint8) 90), juce::MidiMessage::createSysExMessage ("\x01\x02", 2) });
    ports.waitUntilDelivered();
    monitor().drain();

    const auto& entries = monitor().getLog().entries();
    ASSERT_GE (entries.size(), 2u);
    EXPECT_EQ (entries[entries.size() - 2].controlId, 0);
    EXPECT_EQ (entries[entries.size() - 2].control, "");
    EXPECT_TRUE (entries.back().meaning.startsWith ("SysEx, 4 bytes")) << entries.back().meaning;
    EXPECT_EQ (state().selectedControlId, 11);
    EXPECT_EQ (state().page.layer, layer);
}

TEST_P (Learn, LearnOffOnlyListsAndLearnsWhilePaused)
{
    monitor().setLearning (false);
    operate (11);
    EXPECT_EQ (state().selectedControlId, 0);

    // Pause holds the monitor's view still; the log goes on capturing (operate checks
    // it took every message) and Learn goes on selecting.
    MonitorComponent view (monitor());
    view.setPaused (true);
    monitor().setLearning (true);
    const auto shown = view.visibleLines();
    EXPECT_FALSE (operate (82).empty());
    EXPECT_EQ (view.visibleLines(), shown);
    EXPECT_EQ (state().selectedControlId, 82);
    EXPECT_TRUE (state().page.knobsFiveToEight);
}
