/*
 * Drives a device monitor and its window through virtual MIDI ports without a screen. The fixture
 * sends messages into an input named like the chosen output, waits for them, and drains the
 * monitor so the view can be read at once. Each test picks an output and calls followChosenOutput
 * so the monitor opens the matching input. It then checks the view's lines, columns, filter,
 * pause, clear, highlight and Save Log. An upload of the current map shows as an outgoing line
 * whose text starts with "+ ".
 */
#include <gtest/gtest.h>

#include "editor/monitorwindow/MonitorComponent.h"
#include "model/MappingModel.h"
#include "ModelSupport.h"
#include "monitor/MessageDecoding.h"
#include "Rendering.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

// The monitor beside the chosen output, and its window's controls: which input it
// listens on, the table and its columns, the direction filter, Pause, Clear and Save
// Log, driven off-screen.

namespace
{
    using namespace vexa::test;

    // Members are built in declaration order, so the virtual backend is in place when the monitor
    // is made. They are torn down in reverse, so the monitor goes before the ports it used.
    class MonitorView : public ::testing::Test
    {
    protected:
        MonitorView()
        {
            deviceIn = ports.addInput ("DorrenZuza");
            ports.addOutput ("DorrenZuza");
            ports.addOutput ("Other Synth");
        }

        // Sends each message to the device's input and waits until the virtual ports have
        // delivered them all. It then drains the monitor so its log and the view hold them before
        // the caller checks.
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
        // Held by pointer so a test can destroy it after the view, as the first test does.
        std::unique_ptr<DeviceMonitor> monitor = std::make_unique<DeviceMonitor> (*model);
        TemporaryFolder folder;
    };
}

TEST_F (MonitorView, ListensBesideTheChosenOutputAndLetsGoOfIt)
{
    auto view = std::make_unique<MonitorComponent> (*monitor);
    // Before any output is chosen, the monitor has no input open.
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
    // Destroying the monitor closes the input it held, so no port stays open after it.
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
}

TEST_F (MonitorView, FilterClearAndSaveLog)
{
    model->setCurrentOutputDevice ("DorrenZuza");
    monitor->followChosenOutput();
    MonitorComponent view (*monitor);

    // Three lines result: this note coming in, the map upload going out, and the controller coming
    // in afterwards.
    arrive ({ juce::MidiMessage::noteOn (1, 50, (juce::uint8) 127) });
    ASSERT_TRUE (model->sendCurrentMap().wasOk());
    arrive ({ juce::MidiMessage::controllerEvent (1, 16, 1) });

    ASSERT_EQ (view.visibleLines().size(), 3);
    // Note on, channel 1, note 50, velocity 127 gives the bytes 90 32 7F, since 50 is 0x32 and 127
    // is 0x7F.
    EXPECT_TRUE (view.visibleLines()[0].contains ("  in   90 32 7F ")) << view.visibleLines()[0];
    EXPECT_TRUE (view.visibleLines()[1].startsWith ("+ ")) << view.visibleLines()[1];
    // After the upload, controller 16 with value 1 is read as control #76 of the uploaded map.
    EXPECT_TRUE (view.visibleLines()[2].contains ("#76 Main knob")) << view.visibleLines()[2];

    // Item 2 keeps incoming lines only, which drops the upload and leaves two.
    view.getFilterBox().setSelectedId (2, juce::sendNotificationSync);   // in only
    EXPECT_EQ (view.visibleLines().size(), 2);

    const auto file = folder.file ("monitor.txt");
    // The saved file follows the filter: two lines, each written with its decoded meaning, not
    // only its bytes.
    ASSERT_TRUE (view.saveLogTo (file));
    const auto saved = juce::StringArray::fromLines (file.loadFileAsString().trimEnd());
    ASSERT_EQ (saved.size(), 2);
    EXPECT_TRUE (saved[0].contains ("Note On, channel 1, 50")) << saved[0];

    view.getClearButton().triggerClick();
    // Clear takes effect through the message loop, so the test waits up to 3000 for the view to
    // empty before checking it and the log.
    runMessageLoopUntil ([&] { return view.visibleLines().isEmpty(); }, 3000);
    EXPECT_TRUE (view.visibleLines().isEmpty());
    // Clear empties the monitor's log as well as the view.
    EXPECT_EQ (monitor->getLog().size(), 0u);
}

TEST_F (MonitorView, PauseHoldsTheViewWhileEveryMessageIsCapturedAndShowsThemOnResume)
{
    model->setCurrentOutputDevice ("DorrenZuza");
    monitor->followChosenOutput();
    MonitorComponent view (*monitor);
    arrive ({ juce::MidiMessage::noteOn (1, 1, (juce::uint8) 100) });

    view.getPauseButton().setToggleState (true, juce::sendNotificationSync);
    ASSERT_TRUE (view.isPaused());
    // The lines shown at the moment of pausing, which every batch below must leave unchanged.
    const auto before = view.visibleLines();

    // Several batches while paused, an upload among them: the view stands still.
    constexpr int perBatch = 40, batches = 5;
    // Maps k to a distinct controller message: controller 20 + k / 100 with value k % 100. So k =
    // 7 is controller 20, value 7 (B0 14 07), and k = 150 is controller 21, value 50.
    const auto messageNumber = [] (int k) { return juce::MidiMessage::controllerEvent (1, 20 + k / 100, k % 100); };

    for (int batch = 0; batch < batches; ++batch)
    {
        for (int i = 0; i < perBatch; ++i)
            ports.sendToInput (deviceIn, messageNumber (batch * perBatch + i));
        ports.waitUntilDelivered();
        monitor->drain();

        // The upload comes after the third batch (index 2) has been drained, so it lands between
        // message 119 and message 120.
        if (batch == 2)
            ASSERT_TRUE (model->sendCurrentMap().wasOk());

        EXPECT_EQ (view.visibleLines(), before);
    }

    // Five batches of 40 give 200 messages; with the one upload that makes the 201 new lines the
    // status counts.
    EXPECT_TRUE (view.getStatusLabel().getText().contains ("paused, 201 new")) << view.getStatusLabel().getText();

    view.getPauseButton().setToggleState (false, juce::sendNotificationSync);
    const auto after = view.visibleLines();
    // On resume every held line appears: 200 messages plus the upload.
    ASSERT_EQ (after.size(), before.size() + perBatch * batches + 1);

    // Every message, in the order it came, the upload after the third batch.
    int k = 0;
    for (int line = before.size(); line < after.size(); ++line)
    {
        // The upload's line sits right after the first three batches, 120 lines past the old end.
        // It is skipped so that k keeps counting messages only.
        if (line == before.size() + 3 * perBatch)
        {
            EXPECT_TRUE (after[line].startsWith ("+ ")) << after[line];
            continue;
        }

        const auto message = messageNumber (k++);
        // Each line must carry its own message's bytes, which checks both that none were lost and
        // that their order held.
        EXPECT_TRUE (after[line].contains (MessageDecoding::hexOf (message.getRawData(), message.getRawDataSize())))
            << "message " << k - 1 << ": " << after[line];
    }

    EXPECT_FALSE (view.getStatusLabel().getText().contains ("paused"));

    // Clear while paused empties the view too; on resume only what came after it shows.
    view.setPaused (true);
    view.getClearButton().triggerClick();
    runMessageLoopUntil ([&] { return view.visibleLines().isEmpty(); }, 3000);
    EXPECT_TRUE (view.visibleLines().isEmpty());
    // A message arriving after the clear while paused stays hidden until resume, and is then the
    // only line: k = 7 gives B0 14 07.
    arrive ({ messageNumber (7) });
    EXPECT_TRUE (view.visibleLines().isEmpty());
    view.setPaused (false);
    ASSERT_EQ (view.visibleLines().size(), 1);
    EXPECT_TRUE (view.visibleLines()[0].contains ("B0 14 07")) << view.visibleLines()[0];
}

TEST_F (MonitorView, TheHighlightStaysOnItsMessageWhenLinesAreFilteredOrOpened)
{
    model->setCurrentOutputDevice ("DorrenZuza");
    monitor->followChosenOutput();
    MonitorComponent view (*monitor);
    auto& list = view.getList();

    arrive ({ juce::MidiMessage::noteOn (1, 50, (juce::uint8) 127) });
    ASSERT_TRUE (model->sendCurrentMap().wasOk());
    arrive ({ juce::MidiMessage::noteOn (1, 51, (juce::uint8) 127), juce::MidiMessage::noteOn (1, 52, (juce::uint8) 127) });

    // The text of the selected row, or an empty string when nothing is selected.
    const auto highlighted = [&] { return list.getSelectedRow() >= 0 ? view.visibleLines()[list.getSelectedRow()] : juce::String(); };

    // Rows: 0 note 50, 1 the upload, 2 note 51, 3 note 52.
    list.selectRow (2);
    const auto note51 = highlighted();
    ASSERT_TRUE (note51.contains ("90 33 7F")) << note51;

    // The inner lambda copies filterId and refers to view, so it stays valid after showDirections
    // returns.
    const auto showDirections = [&] (int filterId) { return [&view, filterId] { view.getFilterBox().setSelectedId (filterId, juce::sendNotificationSync); }; };

    // Each step gives the row the highlight must then be on and whether that row must lie within
    // the viewport. With in only, the upload's line is hidden, so note 51 moves from row 2 to row
    // 1. Opening the upload above it adds 526 lines, moving it to 528, and new lines below leave
    // it there. With out only it is hidden, so nothing is selected (-1). Showing both directions
    // again puts the highlight back on it.
    const struct { const char* step; std::function<void()> act; int row; bool scrolledTo; } steps[] = {
        { "in only",                 showDirections (2),                                                        1,       true },
        { "in and out",              showDirections (1),                                                        2,       true },
        { "the upload opened above", [&] { view.toggleExpanded (1); },                                          2 + 526, false },
        { "more lines below",        [&] { arrive ({ juce::MidiMessage::noteOn (1, 53, (juce::uint8) 127) }); }, 2 + 526, false },
        { "out only: not shown",     showDirections (3),                                                        -1,      false },
        { "in and out: back on it",  showDirections (1),                                                        2 + 526, true },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.step);
        step.act();
        EXPECT_EQ (list.getSelectedRow(), step.row);

        // Where a row is selected, it must still be note 51's line, not merely the same index.
        if (step.row >= 0)
            EXPECT_EQ (highlighted(), note51);

        if (step.scrolledTo)
        {
            // The row's centre must fall between the viewport's top and bottom.
            const int y = list.getRowPosition (step.row, true).getCentreY();
            EXPECT_TRUE (y > list.getViewport()->getY() && y < list.getViewport()->getBottom()) << "kept in view";
        }
    }
}

TEST_F (MonitorView, ColumnsHaveHeadersAndALongMessageCanBeReadWhole)
{
    model->setCurrentOutputDevice ("DorrenZuza");
    monitor->followChosenOutput();
    MonitorComponent view (*monitor);

    auto& header = view.getList().getHeader();
    EXPECT_TRUE (header.isVisible());
    EXPECT_GT (view.getList().getHeaderHeight(), 0);
    const std::pair<int, const char*> columns[] = {
        { MonitorComponent::timeColumn, "Time" }, { MonitorComponent::directionColumn, "Dir." },
        { MonitorComponent::bytesColumn, "Bytes" }, { MonitorComponent::meaningColumn, "Meaning" },
        { MonitorComponent::controlColumn, "Control" },
    };
    // getNumColumns (true) counts visible columns only, so exactly the five listed must show.
    ASSERT_EQ (header.getNumColumns (true), (int) std::size (columns));
    for (const auto& [id, name] : columns)
        EXPECT_EQ (header.getColumnName (id), name);

    // A SysEx far longer than its column, and what the main knob of the uploaded map sends.
    ASSERT_TRUE (model->sendCurrentMap().wasOk());
    juce::uint8 data[60];
    for (int i = 0; i < (int) std::size (data); ++i)
        data[i] = (juce::uint8) (i + 1);
    // Sixty data bytes plus the F0 and F7 around them make 62 raw bytes, the size the tooltip
    // names.
    const auto sysEx = juce::MidiMessage::createSysExMessage (data, (int) std::size (data));
    arrive ({ sysEx, juce::MidiMessage::controllerEvent (1, 16, 1) });
    // Row 0 is the upload sent before them, so the SysEx is row 1 and the controller row 2.
    const int sysExRow = 1, knobRow = 2;

    const auto wholeBytes = MessageDecoding::hexOf (sysEx.getRawData(), sysEx.getRawDataSize());
    EXPECT_EQ (view.cellText (sysExRow, MonitorComponent::bytesColumn), wholeBytes);
    // The whole hex string, in a 13-point monospaced font, is wider than four times the column, so
    // the cell cannot show it all and the tooltip must.
    EXPECT_GT (juce::Font (juce::Font::getDefaultMonospacedFontName(), 13.0f, juce::Font::plain).getStringWidthFloat (wholeBytes),
               (float) header.getColumnWidth (MonitorComponent::bytesColumn) * 4.0f) << "the bytes are cut in their cell";

    // Hovering any of these cells, not only the bytes cell, shows the whole message with its size.
    for (const int column : { (int) MonitorComponent::timeColumn, (int) MonitorComponent::bytesColumn, (int) MonitorComponent::controlColumn })
    {
        const auto tip = view.getCellTooltip (sysExRow, column);
        EXPECT_TRUE (tip.contains (wholeBytes)) << tip;
        EXPECT_TRUE (tip.contains ("SysEx, 62 bytes")) << tip;
    }

    const auto control = view.cellText (knobRow, MonitorComponent::controlColumn);
    EXPECT_TRUE (control.startsWith ("#76 ")) << view.visibleLines()[knobRow];
    // A tooltip on another column of the knob's row carries both its meaning and its control text.
    const auto knobTip = view.getCellTooltip (knobRow, MonitorComponent::timeColumn);
    EXPECT_TRUE (knobTip.contains (view.cellText (knobRow, MonitorComponent::meaningColumn))) << knobTip;
    EXPECT_TRUE (knobTip.contains (control)) << knobTip;

    // A wider column shows more of it: the header's columns can be dragged wider.
    header.setColumnWidth (MonitorComponent::bytesColumn, 600);
    EXPECT_EQ (header.getColumnWidth (MonitorComponent::bytesColumn), 600);
}

TEST_F (MonitorView, SaveLogAddsTheExtensionTheChooserLists)
{
    MonitorComponent view (*monitor);
    ScriptedDialogs dialogs;
    folder.file ("kept.txt").replaceWithText ("old");

    // Each case is a name typed into the scripted file chooser, an optional answer to the
    // overwrite question, and the file expected to be written.
    const struct
    {
        const char* typed;
        std::optional<bool> replace;   // the question about a file the added extension names
        const char* written;           // none: nothing written
    }
    // "session" gains .txt, while "session.log" already has an extension and keeps it. "kept"
    // becomes kept.txt, which already exists, so the answer decides: false leaves the old text,
    // true overwrites it.
    cases[] = {
        { "session",      std::nullopt, "session.txt" },
        { "session.log",  std::nullopt, "session.log" },
        { "kept",         false,        nullptr },
        { "kept",         true,         "kept.txt" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.typed) + (c.replace ? (*c.replace ? ", replace" : ", keep") : ""));
        dialogs.chooseFile (folder.file (c.typed), "Save Log");
        if (c.replace)
            dialogs.answer (*c.replace, "Save Log");

        view.getSaveButton().triggerClick();
        // The save runs through the message loop and is done once the scripted dialogs have used
        // every queued answer.
        runMessageLoopUntil ([&] { return dialogs.allAnswersUsed(); }, 3000);
        EXPECT_TRUE (dialogs.allAnswersUsed());
        const juce::String written (c.written != nullptr ? c.written : "");
        // When the written name differs from the one typed, no file by the typed name may appear.
        // So for a refused "kept", no file named "kept" appears either.
        EXPECT_FALSE (written != c.typed && folder.file (c.typed).existsAsFile()) << "written under the name typed";

        // A written file must hold the log, so its text differs from "old", which only kept.txt
        // started with.
        if (written.isNotEmpty())
            EXPECT_TRUE (folder.file (written).existsAsFile() && folder.file (written).loadFileAsString() != "old");
        else
            EXPECT_EQ (folder.file ("kept.txt").loadFileAsString(), "old");

        // The question must name the file with the added extension, not the name typed.
        if (c.replace)
            EXPECT_TRUE (dialogs.shown().back().text.contains ("kept.txt already exists")) << dialogs.shown().back().text;
    }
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

    // The list shows fewer than the 80 notes sent, so the newest can be in view only if the list
    // scrolled to it.
    ASSERT_LT (view.getList().getNumRowsOnScreen(), 80);
    // A point 3 pixels above the list's bottom edge, in the list's coordinates, must fall in row
    // 79, the 80th and newest note.
    const auto lastRow = view.getList().getRowContainingPosition (20, view.getList().getHeight() - 3);
    EXPECT_EQ (lastRow, 79);

    const auto image = renderComponent (view, juce::Colours::white);
    savePng (image, "device-monitor-headless.png");

    // Dark text in the list's area: its lines were drawn.
    const auto list = view.getList().getBounds();
    int dark = 0;
    // Samples every second pixel in both directions inside the list's bounds, counting those
    // darker than brightness 0.3.
    for (int y = list.getY(); y < list.getBottom(); y += 2)
        for (int x = list.getX(); x < list.getRight(); x += 2)
            if (image.getPixelAt (x, y).getBrightness() < 0.3f)
                ++dark;
    EXPECT_GT (dark, 500);
}
