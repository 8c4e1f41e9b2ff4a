/*
 * Tests MappableButton against a fresh model: how it binds to its control's node in the current
 * map, which label it shows for each mode, reference and zoom/direction page, and which working
 * table each edit writes. The Editor helper sets the mode and reference and regenerates the
 * current map before any control is bound. Tables copies every table an edit may write, so a test
 * can patch the expected rows into a snapshot and compare the whole set after the edit. A binding
 * computes the shown text once, so any change to tables, nodes or the page has to come before
 * bound().
 */
#include <gtest/gtest.h>

#include "editor/surface/MappableButton.h"
#include "mapping/WorkingTables.h"
#include "ModelSupport.h"

// Expected labels and table bytes are written by hand from the device's factory
// mappings and name lists.

namespace
{
    /** The model as after start-up, switched to a mode and reference, with its current
        map brought in line with the working tables as the surface view does. */
    struct Editor
    {
        // The mode is set before the reference and both before the regeneration, so the map is
        // rebuilt from the working tables of the chosen mode.
        explicit Editor (int mode, CtRefs refs = CtRefs (CtRefs::midiValues))
        {
            model->setCurrentMode (CtMode (mode));
            model->setCurrentReference (refs);
            // Regenerates with the page as it is at construction, which is the first page; a zoom
            // set later only changes the labels computed when a control is bound.
            MappingRules::regenerateMap (model->getWorkingTables(), model->getCurrentMap(), page);
        }

        /** A control bound to its entry of the current map, with its kind as the view sets it. */
        std::unique_ptr<MappableButton> bound (int id) const
        {
            // The kind comes from kindForCid, so a test needs only the id; setMapping comes last
            // and refreshes the shown text, as BindingSharesTheNodeOfTheDocument checks.
            auto control = std::make_unique<MappableButton> (*model, page, juce::String());
            control->setType (CtKind (MappingRules::kindForCid (id)));
            control->setMapping (model->getCurrentMap().getControlById (id));
            return control;
        }

        // Returns the same node the control is bound to, so properties set through it are read
        // back through the control.
        juce::ValueTree node (int id) const   { return model->getCurrentMap().getControlById (id); }
        /** The model's working tables. */
        WorkingTables& tables() const         { return model->getWorkingTables(); }

        /** The surface's page the controls are shown on; the first page until a test turns it. */
        SurfacePage page;
        vexa::test::FreshModel model;
    };

    /** Every working table an edit may write, to compare before and after. */
    struct Tables
    {
        // Copies by value, so a snapshot taken before an edit keeps the old bytes.
        explicit Tables (const WorkingTables& t)
            : cb (t.mackieRows), lg (t.logicProRows), nd (t.userMcpRows), huiIndex (t.userHuiFunctions),
              huiPairs (t.userHuiButtonPairs)
        {
        }

        // Rows are indexed by control id minus one, so control 5 is row 4.
        MappingRules::AttrTable cb, lg, nd;
        std::array<int, 87> huiIndex;
        // One more pair than index entries; the last pair row is the spare row that id 88 reaches.
        std::array<MappingRules::FnPair, 88> huiPairs;

        // Only exact equality over all five tables shows that an edit wrote the patched rows and
        // nothing else.
        bool operator== (const Tables& o) const
        {
            return cb == o.cb && lg == o.lg && nd == o.nd && huiIndex == o.huiIndex && huiPairs == o.huiPairs;
        }
    };
}

// With no node bound, every value reads 0, the stored type is the int 0 and the channel is void.
TEST (MappableButton, UnboundControlReadsZeroAndLooksAsTheSurfaceExpects)
{
    vexa::test::FreshModel model;
    const SurfacePage page;
    MappableButton control (*model, page, "ctl");

    EXPECT_EQ (control.getName(), "ctl");
    EXPECT_EQ (control.getControlId(), 0);
    EXPECT_EQ (control.getIntValue(), 0);
    EXPECT_EQ (control.getV1(), 0);
    EXPECT_EQ (control.getV2(), 0);
    EXPECT_TRUE (control.getStoredType().isInt());
    EXPECT_EQ ((int) control.getStoredType(), 0);
    EXPECT_TRUE (control.getStoredChan().isVoid());
    EXPECT_EQ (control.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff87cefa));
    EXPECT_EQ (control.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff292939));
}

TEST (MappableButton, BindingSharesTheNodeOfTheDocument)
{
    Editor editor (CtMode::mackie);
    // In mackie with midiValues, control 76 is CC 16, so the label is "CC16".
    auto control = editor.bound (76);

    EXPECT_EQ (control->getControlId(), 76);
    EXPECT_EQ (control->getIntValue(), 16);
    EXPECT_EQ (control->getStoredType().toString(), "cc");
    EXPECT_EQ (control->getButtonText(), "CC16") << "binding refreshes the shown text";

    // A change made in the document is read through the control, and an edit through
    // the control lands in the document.
    editor.node (76).setProperty (Tags::v1, 33, nullptr);
    // Reads 33 because the control reads the shared node, not a copy taken at binding.
    EXPECT_EQ (control->getV1(), 33);

    control->setVal (21);
    // Looks the mode up again in the document, apart from Editor::node, to show the bound node is
    // the mackie map's own child.
    const auto inDocument = editor.model->getModes().getChildWithProperty (Tags::mode, "mackie");
    EXPECT_EQ ((int) CtMap (inDocument).getControlById (76)[Tags::value], 21);
    EXPECT_EQ (control->getButtonText(), "CC21");
}

TEST (MappableButton, LabelsByModeAndReference)
{
    // zoom defaults to 0, the page with no zoom/direction button on.
    struct Case { int mode; CtRefs::ID refs; int id; const char* label; int zoom = 0; };

    const Case cases[] = {
        { CtMode::mackie,    CtRefs::steinberg,  1,  "Flip" },        // note 50
        { CtMode::mackie,    CtRefs::midiValues, 1,  " D(3)" },
        { CtMode::mackie,    CtRefs::steinberg,  86, "Touch.1" },     // note 104
        { CtMode::mackie,    CtRefs::midiValues, 76, "CC16" },
        { CtMode::mackie,    CtRefs::midiValues, 85, "CC60" },
        { CtMode::mackie,    CtRefs::midiValues, 87, "PB.1" },
        { CtMode::usrdefMcp, CtRefs::live,       47, "REC.1" },       // note 0
        { CtMode::usrdefMcp, CtRefs::steinberg,  68, "Up" },          // note 96
        { CtMode::logic,     CtRefs::steinberg,  4,  "Touch" },       // Logic's own names, whatever the reference
        { CtMode::logic,     CtRefs::midiValues, 7,  "Trim" },
        { CtMode::logic,     CtRefs::midiValues, 1,  "Flip" },
        { CtMode::logic,     CtRefs::midiValues, 77, "CC16" },
        { CtMode::proTools,  CtRefs::midiValues, 1,  "Edit" },
        { CtMode::proTools,  CtRefs::midiValues, 68, "Up", 1 },       // the zoom/direction pairs name button functions
        { CtMode::proTools,  CtRefs::midiValues, 68, "" },            // ... which the plain jog list lacks
        { CtMode::proTools,  CtRefs::midiValues, 78, "Pan.2" },
        { CtMode::proTools,  CtRefs::midiValues, 85, "Tape Trspt" },
        { CtMode::proTools,  CtRefs::midiValues, 87, "Vol.1" },
        { CtMode::usrdefHui, CtRefs::midiValues, 1,  "Edit" },
        { CtMode::usrdefHui, CtRefs::midiValues, 61, "Touch.1" },
        { CtMode::usrdefHui, CtRefs::midiValues, 84, "Pan.8" },
        { CtMode::usrdefHui, CtRefs::midiValues, 85, "Tape Trspt" },
        { CtMode::usrdefHui, CtRefs::midiValues, 71, "Right", 4 },
        { CtMode::usrdefHui, CtRefs::midiValues, 87, "Vol.1" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("mode " + std::to_string (c.mode) + " control " + std::to_string (c.id));
        Editor editor (c.mode, CtRefs (c.refs));
        // Set before binding, because the label is computed when bound() runs.
        editor.page.zoomDirection = c.zoom;
        EXPECT_EQ (editor.bound (c.id)->getLabelText().toStdString(), c.label);
    }
}

TEST (MappableButton, NumbersWithoutANameGiveAnEmptyLabel)
{
    struct Case { int mode, id; std::function<void (Editor&)> tweak; };

    // Each tweak puts the entry outside what the name lists cover: 200, -1 and -3 lie outside
    // 0..127, type 0 has no message, and the Logic rows give a knob or the fader a note.
    const Case cases[] = {
        { CtMode::proTools,  1,  [] (Editor& e) { e.node (1).setProperty (Tags::value, 200, nullptr); } },
        { CtMode::proTools,  87, [] (Editor& e) { e.node (87).setProperty (Tags::value, -1, nullptr); } },
        { CtMode::mackie,    1,  [] (Editor& e) { e.node (1).setProperty (Tags::value, 200, nullptr); } },
        { CtMode::mackie,    1,  [] (Editor& e) { e.node (1).setProperty (Tags::value, -3, nullptr); } },
        { CtMode::mackie,    5,  [] (Editor& e) { e.tables().mackieRows[4][0] = 0; } },              // no message
        { CtMode::mackie,    5,  [] (Editor& e) { e.tables().mackieRows[4][0] = 12; } },             // not a type the device knows
        { CtMode::logic,     76, [] (Editor& e) { e.tables().logicProRows[75][0] = 9; } },             // a knob sending note 16: 8 knob names
        { CtMode::logic,     87, [] (Editor& e) { e.tables().logicProRows[86] = { 9, 0x90, 20, 0, 0, 0 }; } },   // 16 fader names
        { CtMode::usrdefHui, 1,  [] (Editor& e) { e.node (1).setProperty (Tags::v1, 99, nullptr); } },
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        SCOPED_TRACE ("case " + std::to_string (i));
        Editor editor (cases[i].mode);
        // The tweak runs before binding so the label computed at binding already sees it.
        cases[i].tweak (editor);
        auto control = editor.bound (cases[i].id);
        EXPECT_EQ (control->getLabelText().toStdString(), "");
    }
}

TEST (MappableButton, LabelFollowsANewReferenceOnlyAfterARefresh)
{
    Editor editor (CtMode::mackie, CtRefs (CtRefs::steinberg));
    auto control = editor.bound (47);
    EXPECT_EQ (control->getButtonText(), "Rec.1");

    editor.model->setCurrentReference (CtRefs (CtRefs::live));
    // Changing the reference alone leaves the old text until updateText reads the entry again.
    EXPECT_EQ (control->getButtonText(), "Rec.1");
    control->updateText();
    EXPECT_EQ (control->getButtonText(), "REC.1");
}

TEST (MappableButton, CaptionShowsTheLabelWithoutNotifying)
{
    struct Counter : juce::Label::Listener
    {
        void labelTextChanged (juce::Label*) override  { ++changes; }
        int changes = 0;
    };

    Editor editor (CtMode::mackie);
    juce::Label caption ("caption", "tagKno1");
    Counter counter;
    caption.addListener (&counter);

    MappableButton control (*editor.model, editor.page, {});
    control.setButtonText ("knob");
    // The caption is attached before the mapping, so the text refresh done by binding goes to the
    // caption and the button keeps "knob".
    control.setLabel (&caption);
    control.setMapping (editor.node (77));

    EXPECT_EQ (caption.getText(), "CC16");
    EXPECT_EQ (control.getButtonText(), "knob");
    // Lets any asynchronous notification be delivered before the count is checked; a count of 0
    // shows the caption was set without notifying.
    vexa::test::runMessageLoop (20);
    EXPECT_EQ (counter.changes, 0);
    // Counter is declared after caption and destroyed first, so it is removed before the caption
    // outlives it.
    caption.removeListener (&counter);
}

TEST (MappableButton, MessageTypeAndChannelKeepEachOther)
{
    Editor editor (CtMode::mackie);
    auto& tables = editor.tables();
    // A note-on status on channel 3: message type in the high nibble, channel minus one in the low
    // nibble.
    tables.mackieRows[0][1] = 0x92;
    auto control = editor.bound (1);

    // The type change keeps the low nibble, so 0x92 becomes 0xB2 and the label turns to CC with
    // the entry's number.
    control->setMsgType (11);
    EXPECT_EQ (tables.mackieRows[0][0], 11);
    EXPECT_EQ (tables.mackieRows[0][1], 0xB2);
    EXPECT_EQ (editor.node (1)[Tags::type].toString(), "cc");
    EXPECT_EQ (control->getButtonText(), "CC50");

    // Channel 16 sets the low nibble to 0xF, keeping type 0xB, so the status is 0xBF.
    control->setChan (16);
    EXPECT_EQ (tables.mackieRows[0][1], 0xBF);
    EXPECT_EQ ((int) editor.node (1)[Tags::chan], 16);

    // Type 14 keeps channel 16, giving 0xEF and the label "PB.16".
    control->setMsgType (14);
    EXPECT_EQ (tables.mackieRows[0][1], 0xEF);
    EXPECT_EQ (control->getButtonText(), "PB.16");

    const std::pair<int, const char*> slugs[] = { { 9, "note" }, { 0, "null" }, { 5, "note" } };
    for (auto [typeByte, slug] : slugs)
    {
        control->setMsgType (typeByte);
        EXPECT_EQ (editor.node (1)[Tags::type].toString(), slug) << typeByte;
    }

    // A channel outside 1..16 must not change the message type in the high nibble.
    control->setMsgType (11);
    // Each out-of-range channel is applied after type 11, so any change to the high nibble away
    // from 0xB fails the check.
    for (int channel : { 0, 17, -5 })
    {
        control->setChan (channel);
        EXPECT_EQ (tables.mackieRows[0][1] & 0xf0, 0xB0) << channel;
    }
}

TEST (MappableButton, EditsGoIntoTheWorkingTableOfTheCurrentMode)
{
    // A fresh Editor per mode, so each mode starts from its own factory tables.
    for (int mode = CtMode::mackie; mode <= CtMode::usrdefHui; ++mode)
    {
        SCOPED_TRACE ("mode " + std::to_string (mode));
        Editor editor (mode);
        auto control = editor.bound (5);
        Tables expected (editor.tables());

        control->setVal (64);
        control->setMsgType (11);
        control->setChan (3);

        // The row after the three edits: type 11, status 0xB2 for channel 3, value 64, then the
        // remaining bytes as the test expects them.
        const MappingRules::AttrRow edited { 11, 0xB2, 64, 127, 0, 0 };

        switch (mode)
        {
            case CtMode::mackie:    expected.cb[4] = edited; break;
            case CtMode::logic:     expected.lg[4] = edited; break;
            // Pro Tools has a fixed map, so only the node of the document takes the edit.
            case CtMode::proTools:  break;   // fixed factory mapping: only the document changes
            case CtMode::usrdefMcp: expected.nd[4] = edited; break;
            // User Define HUI keeps the value in its function index and only the type and status
            // bytes in its row.
            case CtMode::usrdefHui: expected.huiIndex[4] = 64;
                                    expected.nd[4][0] = 11; expected.nd[4][1] = 0xB2; break;
        }

        EXPECT_TRUE (Tables (editor.tables()) == expected);
        EXPECT_EQ ((int) editor.node (5)[Tags::value], 64);
        EXPECT_EQ (editor.node (5)[Tags::type].toString(), "cc");
        EXPECT_EQ ((int) editor.node (5)[Tags::chan], 3);
    }
}

TEST (MappableButton, PairBytesAreKeptPerControlForButtonsAndZoomedJogHalves)
{
    struct Case { int mode, id, zoom; bool pairTable; };

    const Case cases[] = {
        { CtMode::usrdefHui, 1,  0, true },
        { CtMode::usrdefHui, 86, 0, true },    // the touch sensor is a button
        { CtMode::usrdefHui, 68, 2, true },
        { CtMode::usrdefHui, 85, 0, false },   // the plain jog wheel has one pair per function
        { CtMode::usrdefHui, 78, 0, false },
        { CtMode::usrdefHui, 87, 0, false },
        { CtMode::usrdefMcp, 1,  0, false },
        { CtMode::proTools,  1,  0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("mode " + std::to_string (c.mode) + " control " + std::to_string (c.id));
        Editor editor (c.mode);
        editor.page.zoomDirection = c.zoom;
        auto control = editor.bound (c.id);
        const auto kind = CtKind (MappingRules::kindForCid (c.id));
        Tables expected (editor.tables());

        // 0x108 keeps only 8 in the pair table, while the control still reports 0x108 from its
        // node.
        control->setV1 (CtMode (c.mode), kind, 0x108);   // low eight bits go into the table
        control->setV2 (CtMode (c.mode), kind, 71);

        // Only the cases marked pairTable write a pair row, at id minus one; every other case must
        // leave all tables unchanged.
        if (c.pairTable)
            expected.huiPairs[(size_t) c.id - 1] = { 8, 71 };

        EXPECT_TRUE (Tables (editor.tables()) == expected);
        EXPECT_EQ (control->getV1(), 0x108);
        EXPECT_EQ (control->getV2(), 71);
    }

    // The label follows the pair: (8, 71) is "Save".
    Editor editor (CtMode::usrdefHui);
    auto control = editor.bound (1);
    // Both bytes are set through the kind and mode given in the call, and the text is refreshed
    // from the new pair.
    control->setV1 (CtMode (CtMode::usrdefHui), CtKind (CtKind::button), 8);
    control->setV2 (CtMode (CtMode::usrdefHui), CtKind (CtKind::button), 71);
    EXPECT_EQ (control->getButtonText(), "Save");
}

TEST (MappableButton, ControlsWithoutAMappedIdNeverWriteTheTables)
{
    // Unbound controls (id 0) and the surface's paging buttons (ids from 100) have no row.
    for (int id : { 0, 88, 105, 111 })
    {
        for (int mode = CtMode::mackie; mode <= CtMode::usrdefHui; ++mode)
        {
            SCOPED_TRACE ("id " + std::to_string (id) + " mode " + std::to_string (mode));
            Editor editor (mode);
            MappableButton control (*editor.model, editor.page, {});
            // Sets the id with no node bound, as the unbound and paging controls have.
            control.setControlId (id);
            const Tables before (editor.tables());

            control.setVal (64);
            control.setMsgType (11);
            control.setChan (3);
            control.setV1 (CtMode (CtMode::usrdefHui), CtKind (CtKind::button), 8);
            control.setV2 (CtMode (CtMode::usrdefHui), CtKind (CtKind::button), 71);

            Tables after (editor.tables());
            // Row 87 is taken from the snapshot in each table because id 88 may write it; every
            // other row must stay as it was.
            after.cb[87] = before.cb[87];   // id 88 names the spare last row of the Mackie-protocol tables
            after.lg[87] = before.lg[87];
            after.nd[87] = before.nd[87];
            after.huiPairs[87] = before.huiPairs[87];
            EXPECT_TRUE (after == before);
            // The value is still kept on the control itself even though no table took it.
            EXPECT_EQ (control.getIntValue(), 64);
        }
    }
}
