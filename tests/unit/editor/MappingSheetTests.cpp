// The mapping sheet: every label of every page is drawn where a person looks for it,
// with what each control sends as the selectors show it; every text reads whole at 7
// points or more (measured in the sheet's font against its box, and against whatever
// is drawn after it); the page fits A4 and Letter, the files are what printers and
// viewers expect, the sheet is named after its map, and Ctrl+P in the editor exports
// it. The sheets of the five modes are left in build/test-output for a person to look at.
#include "EditorPanelFixture.h"
#include "Rendering.h"

#include "editor/sheet/SheetExport.h"
#include "editor/sheet/SheetFiles.h"
#include "mapping/WorkingTables.h"

using namespace vexa::test;

namespace
{
    /** Draws nothing; keeps every shape, and every line of text measured in the sheet's
        font (DejaVu Sans) as the PNG sets it at 300 dots per inch. */
    struct RecordingCanvas final : SheetCanvas
    {
        struct Text
        {
            juce::String line;
            float size;
            bool bold;
            juce::Rectangle<float> box, ink;   // the box it was fitted into; where its glyphs are
            float left, right;                 // where its advance starts and ends
            size_t order;                      // its place among everything drawn
        };

        struct Cover
        {
            juce::Rectangle<float> area;
            size_t order;
        };

        void fillRoundedRectangle (juce::Rectangle<float> area, float, juce::Colour) override
        {
            areas.push_back (area);
            covers.push_back ({ area, drawn++ });
        }

        void strokeRoundedRectangle (juce::Rectangle<float> area, float, float, juce::Colour) override
        {
            areas.push_back (area);
            ++drawn;
        }

        void drawLine (juce::Line<float> line, float thickness, juce::Colour) override
        {
            const auto area = juce::Rectangle<float> (line.getStart(), line.getEnd()).expanded (thickness / 2.0f);
            areas.push_back (area);
            covers.push_back ({ area, drawn++ });
        }

        float widthOf (const juce::String& text, float size, bool bold) override
        {
            return fontOf (size, bold).getStringWidthFloat (text) / pixelsPerMm;
        }

        void drawTextAt (const juce::String& line, juce::Point<float> start, float size, bool bold, juce::Colour,
                         juce::Rectangle<float> box) override
        {
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (fontOf (size, bold), line, start.x * pixelsPerMm, start.y * pixelsPerMm);
            juce::Path outlines;
            glyphs.createPath (outlines);

            const auto ink = outlines.getBounds() / pixelsPerMm;
            texts.push_back ({ line, size, bold, box, ink, start.x, start.x + widthOf (line, size, bold), drawn++ });
            areas.push_back (ink);
        }

        static juce::Font fontOf (float size, bool bold)
        {
            return { "DejaVu Sans", size * pixelsPerMm * fontHeightPerEm, bold ? juce::Font::bold : juce::Font::plain };
        }

        /** Whether the text was drawn, on one line or broken onto two. */
        bool drewText (const juce::String& text) const
        {
            for (size_t i = 0; i < texts.size(); ++i)
            {
                if (texts[i].line == text)
                    return true;

                const bool brokenHere = i + 1 < texts.size() && texts[i + 1].box == texts[i].box && texts[i + 1].order == texts[i].order + 1;
                if (brokenHere && (texts[i].line + " " + texts[i + 1].line == text || texts[i].line + texts[i + 1].line == text))
                    return true;
            }

            return false;
        }

        static constexpr float pixelsPerMm = 300.0f / 25.4f;
        std::vector<Text> texts;
        std::vector<Cover> covers;
        std::vector<juce::Rectangle<float>> areas;
        size_t drawn = 0;
    };

    /** Every line of text that is smaller than 7 points, sticks out of its box, lies under
        a shape drawn after it or over another text: none on a sheet that reads whole. */
    juce::StringArray textsThatDoNotReadWhole (const RecordingCanvas& canvas)
    {
        constexpr float tolerance = 0.02f;   // millimetres: a fifth of a pixel at 300 dpi
        juce::StringArray faults;

        for (const auto& text : canvas.texts)
        {
            const auto where = "'" + text.line + "' in " + text.box.toString() + ": ";
            const auto box = text.box.expanded (tolerance);

            if (text.size < SheetCanvas::minimumTextSize - 0.001f)
                faults.add (where + "set at " + juce::String (text.size / 25.4f * 72.0f, 1) + " pt");

            // Across, its advance; up and down, its glyphs, which a side bearing may carry
            // a little out sideways ("J").
            const auto sideBearing = 0.1f * text.size;
            if (text.left < box.getX() || text.right > box.getRight() || text.ink.getY() < box.getY() || text.ink.getBottom() > box.getBottom()
                 || ! box.expanded (sideBearing, 0.0f).contains (text.ink))
                faults.add (where + "spills over, its advance " + juce::String (text.left) + " to " + juce::String (text.right)
                            + ", its glyphs in " + text.ink.toString());

            for (const auto& cover : canvas.covers)
                if (cover.order > text.order && cover.area.intersects (text.ink.reduced (tolerance)))
                    faults.add (where + "covered by a shape in " + cover.area.toString());

            for (const auto& other : canvas.texts)
                if (other.order > text.order && other.ink.intersects (text.ink.reduced (tolerance)))
                    faults.add (where + "overlapped by '" + other.line + "'");
        }

        return faults;
    }

    /** What an on-screen control shows: on its caption when it has one, else on itself. */
    juce::String shownText (MappableButton& control)
    {
        return control.getLabel() != nullptr ? control.getLabel()->getText() : control.getButtonText();
    }

    /** A selector's entry without its position: "1) Note" is "Note". */
    juce::String entryOf (const juce::ComboBox& box)
    {
        return box.getText().fromFirstOccurrenceOf (") ", false, false).trim();
    }

    juce::File writeForAPerson (const MappingSheet& sheet, const juce::String& name)
    {
        const auto file = outputFolder().getChildFile (name);
        EXPECT_TRUE (SheetFiles::write (sheet, file).wasOk()) << file.getFullPathName();
        return file;
    }

    /** The output of a program of poppler-utils, or an empty text when it did not run. */
    juce::String runTool (const juce::StringArray& command)
    {
        juce::ChildProcess process;
        if (! process.start (command))
            return {};

        auto output = process.readAllProcessOutput();
        return process.waitForProcessToFinish (30000) && process.getExitCode() == 0 ? output : juce::String();
    }
}

//==============================================================================
class MappingSheetOfThePanel : public EditorPanel
{
public:
    /** The surface's channel buttons, shown layer by layer, against the sheet's table. */
    void walkLayers (const MappingSheet& sheet)
    {
        for (int layer = 0; layer < SurfaceSlots::numLayers; ++layer)
        {
            clickSlot (layer1Slot + layer);

            for (int p = 0; p < SurfaceSlots::channelsPerLayer; ++p)
                expectShown (channel1Slot + p, sheet.getChannelButtons()[(size_t) layer][(size_t) p], "layer " + juce::String (layer + 1));
        }
    }

    void walkBanks (const MappingSheet& sheet)
    {
        for (int bank = 0; bank < 2; ++bank)
        {
            if (state().page.knobsFiveToEight != (bank == 1))
                clickSlot (bankSlot);

            for (int p = 0; p < SurfaceSlots::knobsPerBank; ++p)
            {
                expectShown (knob1Slot + p, sheet.getKnobs()[(size_t) bank][(size_t) p], "bank " + juce::String (bank));
                expectShown (below1Slot + p, sheet.getButtonsBelowKnobs()[(size_t) bank][(size_t) p], "bank " + juce::String (bank));
            }
        }
    }

    /** Each zoom/direction button on and, for the last, off again: the jog halves show
        the row of the sheet's table that the button picks. */
    void walkZoomDirections (const MappingSheet& sheet)
    {
        const struct { int slot; int row; } presses[] = {
            { -1, 0 }, { zoom1Slot, 1 }, { zoom3Slot, 2 }, { zoom2Slot, 1 }, { zoom4Slot, 2 }, { zoom4Slot, 0 },
        };

        for (const auto& press : presses)
        {
            if (press.slot >= 0)
                clickSlot (press.slot);

            for (int half = 0; half < 2; ++half)
                expectShown (SurfaceSlots::jogHalf (half), sheet.getJogHalves()[(size_t) press.row][(size_t) half],
                             "zoom/direction row " + juce::String (press.row));
        }
    }

    /** The slot shows the cell's control with the cell's label, and selected, the control
        shows in the attribute selectors what the cell says it sends. */
    void expectShown (int slotIndex, const MappingSheet::Cell& cell, const juce::String& page)
    {
        auto& control = slot (slotIndex);
        EXPECT_EQ (control.getControlId(), cell.controlId) << page << ", slot " << slotIndex;
        EXPECT_EQ (shownText (control), cell.label) << page << ", control " << cell.controlId;
        shownOnSomePage.addIfNotAlreadyThere (shownText (control));

        clickSlot (slotIndex);
        ASSERT_EQ (selectedId(), cell.controlId);
        const auto mode = model->getCurrentMode();
        const auto function = entryOf (attributeSelectors().functionBox);
        SCOPED_TRACE (page + ", control " + juce::String (cell.controlId) + ": " + cell.message + " / " + cell.function);

        if (mode.isHui())
        {
            // The function's two bytes (the fixed map's selectors offer none to choose),
            // and the function, which is mostly the label already.
            EXPECT_EQ (cell.message, juce::String::formatted ("0x%02X", (int) node (cell.controlId).getProperty (Tags::v1))
                                     + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "))
                                     + juce::String::formatted ("0x%02X", (int) node (cell.controlId).getProperty (Tags::v2)));
            if (attributeSelectors().typeBox.getSelectedItemIndex() >= 0)
                EXPECT_TRUE (cell.message.startsWith (entryOf (attributeSelectors().typeBox)) && cell.message.endsWith (entryOf (attributeSelectors().channelBox)));
            EXPECT_TRUE (function == cell.function || (cell.function.isEmpty() && function == cell.label.trim())) << function;
        }
        else
        {
            // "Note · ch 1" and "50  D(3)  Flip" from "1) Note", "1" and "50) D(3)  Flip".
            EXPECT_TRUE (cell.message.startsWith (entryOf (attributeSelectors().typeBox))) << attributeSelectors().typeBox.getText();
            EXPECT_TRUE (cell.message.endsWith ("ch " + attributeSelectors().channelBox.getText())) << attributeSelectors().channelBox.getText();

            if (entryOf (attributeSelectors().typeBox) != "PitchBend")
            {
                const auto number = attributeSelectors().functionBox.getText().upToFirstOccurrenceOf (")", false, false).trim();
                EXPECT_TRUE (cell.function.startsWith (number + "  ") || cell.function == number) << attributeSelectors().functionBox.getText();
                EXPECT_TRUE (function.containsOnly ("-") || cell.function.endsWith (function)) << attributeSelectors().functionBox.getText();
            }
        }
    }

    /** Every mapped control that the surface shows on its current page. */
    void collectFixedControls()
    {
        for (int s = 0; s < MixerSection::numControls; ++s)
            if (ControlIds::mapped.contains (slot (s).getControlId()))
                shownOnSomePage.addIfNotAlreadyThere (shownText (slot (s)));
    }

    juce::StringArray shownOnSomePage;
};

TEST_F (MappingSheetOfThePanel, EveryLabelOfEveryPageIsOnTheSheetWhereTheSurfaceShowsIt)
{
    for (const auto mode : { CtMode::mackie, CtMode::logic, CtMode::proTools, CtMode::usrdefMcp, CtMode::usrdefHui })
    {
        SCOPED_TRACE (CtMode (mode).getName());
        chooseMode (CtMode (mode));
        shownOnSomePage.clear();

        if (mode == CtMode::usrdefMcp)
        {
            // Channel button 3 in layer 4 becomes CC 20, as the attribute selectors would set it.
            MappableButton control (*model, state().page, "edit");
            control.setType (CtKind::button);
            control.setMapping (node (27));
            control.setMsgType (11);
            control.setVal (20);
            panel->refreshFromModel();
        }

        const auto sheet = MappingSheet::ofCurrentMap (*model, MappingSheet::nameOfCurrentMap (*model), juce::Time (2026, 2, 14, 9, 30));

        if (mode == CtMode::usrdefMcp)
            EXPECT_EQ (sheet.getChannelButtons()[3][2].label, "CC20");

        collectFixedControls();
        walkLayers (sheet);
        walkBanks (sheet);
        walkZoomDirections (sheet);

        RecordingCanvas canvas;
        sheet.draw (canvas);

        // Every label, and what every control of the tables sends, whole on one line each.
        for (const auto& label : shownOnSomePage)
            if (label.isNotEmpty())
                EXPECT_TRUE (canvas.drewText (label.trim())) << "not on the sheet: '" << label << "'";

        const auto expectDrawn = [&] (const MappingSheet::Cell& cell)
        {
            EXPECT_TRUE (canvas.drewText (cell.message) && (cell.function.isEmpty() || canvas.drewText (cell.function)))
                << "#" << cell.controlId << ": " << cell.message << " / " << cell.function;
        };

        for (const auto& layer : sheet.getChannelButtons())   for (const auto& cell : layer)  expectDrawn (cell);
        for (const auto& bank : sheet.getKnobs())             for (const auto& cell : bank)   expectDrawn (cell);
        for (const auto& bank : sheet.getButtonsBelowKnobs()) for (const auto& cell : bank)   expectDrawn (cell);
        for (const auto& row : sheet.getJogHalves())          for (const auto& cell : row)    expectDrawn (cell);

        EXPECT_TRUE (canvas.drewText ("Dorren Zave mapping sheet: " + CtMode (mode).getName()));
        EXPECT_TRUE (canvas.drewText (MappingSheet::nameOfCurrentMap (*model)));
        EXPECT_TRUE (canvas.drewText ("2026-03-14"));
        EXPECT_EQ (textsThatDoNotReadWhole (canvas).joinIntoString ("\n"), "");

        writeForAPerson (sheet, "sheet-" + CtMode (mode).getSlug() + ".png");
        writeForAPerson (sheet, "sheet-" + CtMode (mode).getSlug() + ".pdf");
    }
}

TEST_F (MappingSheetOfThePanel, EveryTextReadsWholeAtSevenPointsUnderEveryDawsNoteNames)
{
    // The modes whose labels come from a DAW's note names, with every DAW's: the longest
    // names of the sheet, on the surface's smallest buttons and in the tables' cells.
    for (const auto mode : { CtMode::mackie, CtMode::usrdefMcp })
    {
        chooseMode (CtMode (mode));

        for (int refs = CtRefs::midiValues; refs <= CtRefs::audition; ++refs)
        {
            SCOPED_TRACE (CtMode (mode).getName() + ", " + CtRefs (refs).getName());
            chooseIndex (modelSelectors().referencesBox, refs);
            ASSERT_EQ (model->getCurrentReference().getIndex(), refs);

            RecordingCanvas canvas;
            MappingSheet::ofCurrentMap (*model, MappingSheet::nameOfCurrentMap (*model), juce::Time::getCurrentTime()).draw (canvas);
            EXPECT_EQ (textsThatDoNotReadWhole (canvas).joinIntoString ("\n"), "");
        }
    }
}

TEST_F (MappingSheetOfThePanel, TheSheetIsNamedAfterItsMapsFileElseAfterItsMode)
{
    const struct
    {
        CtMode::ID mode;
        const char* savedAs;    // the map's file; none: the map never went to a file
        const char* name;
    }
    cases[] = {
        { CtMode::logic,     nullptr,       "Logic Pro factory map" },
        { CtMode::proTools,  nullptr,       "Pro Tools factory map" },
        { CtMode::usrdefHui, nullptr,       "User Define map, not saved" },
        { CtMode::usrdefMcp, "desk.vexa",   "desk.vexa" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (CtMode (c.mode).getName() + (c.savedAs != nullptr ? juce::String (" in ") + c.savedAs : juce::String()));
        chooseMode (CtMode (c.mode));
        if (c.savedAs != nullptr)
            ASSERT_TRUE (model->saveCurrentMapping (folder.file (c.savedAs)).wasOk());

        EXPECT_EQ (MappingSheet::nameOfCurrentMap (*model), c.name);

        // Ctrl+P names the sheet so whatever the sheet's own file is called.
        const auto pdf = folder.file ("sheet.pdf");
        dialogs.chooseFile (pdf, "Export Sheet");
        EXPECT_TRUE (panel->keyPressed (juce::KeyPress ('p', juce::ModifierKeys::ctrlModifier, 0)));
        const auto text = runTool ({ "pdftotext", pdf.getFullPathName(), "-" });
        ASSERT_TRUE (text.isNotEmpty()) << "pdftotext (poppler-utils, scripts/setup) could not read the sheet";
        EXPECT_TRUE (text.contains (c.name)) << text.substring (0, 200);
        EXPECT_FALSE (juce::StringArray::fromLines (text).contains ("sheet"));
    }
}

TEST_F (MappingSheetOfThePanel, MakingASheetLeavesTheEditorOnItsPage)
{
    clickSlot (layer1Slot + 3);
    clickSlot (bankSlot);
    clickSlot (zoom2Slot);
    const int layer = state().page.layer, zoom = state().page.zoomDirection;
    const bool bank = state().page.knobsFiveToEight;

    const auto sheet = MappingSheet::ofCurrentMap (*model, "x.vexa", juce::Time::getCurrentTime());

    EXPECT_EQ (state().page.layer, layer);
    EXPECT_EQ (state().page.knobsFiveToEight, bank);
    EXPECT_EQ (state().page.zoomDirection, zoom);

    // The picture shows the first page whatever page the editor is on.
    const auto& surface = sheet.getSurface();
    EXPECT_TRUE (std::any_of (surface.begin(), surface.end(), [&] (const auto& item)
                              { return item.text == sheet.getChannelButtons()[0][0].label && item.isControl; }));
}

TEST_F (MappingSheetOfThePanel, ExportingASheetChangesNothingInTheModel)
{
    // The editor on another page than the sheet's picture, and an edit not yet saved that
    // the map shows only there: in User Define HUI a jog half under a zoom/direction button
    // has a function of its own, whose entry regenerated on the first page would read 0.
    chooseMode (CtMode (CtMode::usrdefHui));
    clickSlot (layer1Slot + 3);
    clickSlot (bankSlot);
    clickSlot (zoom2Slot);
    clickSlot (leftJogSlot);
    chooseIndex (attributeSelectors().functionBox, 5);
    ASSERT_NE ((int) node (selectedId())[Tags::value], 0);
    ASSERT_TRUE (model->canUndo() && model->hasUnsavedChanges());

    const auto document = documentText (*model);
    const WorkingTables tables = model->getWorkingTables();
    const juce::Time date (2026, 2, 14, 9, 30);
    const auto onOtherPage = SheetFiles::pngOf (MappingSheet::ofCurrentMap (*model, "desk.vexa", date));

    dialogs.chooseFile (folder.file ("desk.png"), "Export Sheet");
    ASSERT_TRUE (panel->keyPressed (juce::KeyPress ('p', juce::ModifierKeys::ctrlModifier, 0)));
    ASSERT_TRUE (folder.file ("desk.png").existsAsFile());

    EXPECT_EQ (documentText (*model), document);
    EXPECT_TRUE (model->getWorkingTables() == tables);
    EXPECT_TRUE (model->canUndo());
    EXPECT_FALSE (model->canRedo());
    EXPECT_TRUE (model->hasUnsavedChanges());

    // The picture is the first page's, the same as with the editor on that page.
    clickSlot (zoom2Slot);
    clickSlot (bankSlot);
    clickSlot (layer1Slot);
    ASSERT_EQ (state().page.layer, 0);
    ASSERT_FALSE (state().page.knobsFiveToEight || state().page.zoomDirectionActive());
    EXPECT_TRUE (SheetFiles::pngOf (MappingSheet::ofCurrentMap (*model, "desk.vexa", date)) == onOtherPage);
}

TEST (MappingSheet, AMapThatLacksControlsIsDrawnWholeAndLeftAsItIs)
{
    // A file of a few controls, loaded but not yet regenerated as the editor would: the
    // sheet shows every control, as after the regeneration, and adds none to the map.
    vexa::test::FreshModel model;
    vexa::test::TemporaryFolder folder;
    const auto file = folder.file ("few.vexa");
    ASSERT_TRUE (file.replaceWithText (mapFile ("usrdef-mcp", "<control id=\"1\" type=\"cc\" chan=\"3\" value=\"20\"/>")));
    ASSERT_TRUE (model->openFile (file).wasOk());

    const auto document = documentText (*model);
    const juce::Time date (2026, 2, 14, 9, 30);
    const auto sheet = MappingSheet::ofCurrentMap (*model, "few.vexa", date);
    EXPECT_EQ (documentText (*model), document);

    model->regenerateCurrentMap (SurfacePage());
    ASSERT_NE (documentText (*model), document);
    const auto regenerated = MappingSheet::ofCurrentMap (*model, "few.vexa", date);
    EXPECT_TRUE (SheetFiles::pngOf (sheet) == SheetFiles::pngOf (regenerated));
    EXPECT_EQ (sheet.getChannelButtons()[0][0].label, regenerated.getChannelButtons()[0][0].label);
    EXPECT_EQ (sheet.getJogHalves()[0][1].label, regenerated.getJogHalves()[0][1].label);
}

TEST_F (MappingSheetOfThePanel, EverythingLiesInsideThePartOfThePageThatA4AndLetterShare)
{
    const auto sheet = MappingSheet::ofCurrentMap (*model, "a-rather-long-name-for-a-mapping-file.vexa", juce::Time::getCurrentTime());
    RecordingCanvas canvas;
    sheet.draw (canvas);

    // Letter is 279.4 mm wide and A4 210 mm high; the sheet sits in the middle of A4.
    const juce::Rectangle<float> shared ((297.0f - 279.4f) / 2.0f, 0.0f, 279.4f, 210.0f);

    for (const auto& area : canvas.areas)
        EXPECT_TRUE (shared.contains (area)) << area.toString();
}

//==============================================================================
TEST_F (MappingSheetOfThePanel, PngIsTheA4PageAt300DotsPerInch)
{
    const auto sheet = MappingSheet::ofCurrentMap (*model, "logic.vexa", juce::Time::getCurrentTime());
    const auto png = SheetFiles::pngOf (sheet);

    const auto image = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), 3508);    // 297 mm at 300 dpi
    EXPECT_EQ (image.getHeight(), 2480);   // 210 mm

    // The pHYs chunk right after the header: 11811 dots per metre both ways, unit metre.
    const auto* bytes = static_cast<const juce::uint8*> (png.getData());
    ASSERT_EQ (juce::String ((const char*) bytes + 37, 4), "pHYs");
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 41), 11811u);
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 45), 11811u);
    EXPECT_EQ (bytes[49], 1);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colours::white);
}

TEST_F (MappingSheetOfThePanel, PdfIsOneA4PageWhoseLabelsAreText)
{
    const auto sheet = MappingSheet::ofCurrentMap (*model, "logic.vexa", juce::Time::getCurrentTime());
    const auto file = folder.file ("sheet.pdf");
    ASSERT_TRUE (SheetFiles::write (sheet, file).wasOk());
    EXPECT_TRUE (file.loadFileAsString().startsWith ("%PDF-"));

    const auto info = runTool ({ "pdfinfo", file.getFullPathName() });
    ASSERT_TRUE (info.isNotEmpty()) << "pdfinfo (poppler-utils, scripts/setup) could not read the sheet";
    EXPECT_TRUE (info.contains ("Pages:           1")) << info;
    EXPECT_TRUE (info.contains ("Page size:       841.89 x 595.276 pts (A4)")) << info;
    EXPECT_TRUE (info.contains ("Title:           Dorren Zave mapping sheet: ")) << info;

    const auto text = runTool ({ "pdftotext", file.getFullPathName(), "-" });
    for (const auto& layer : sheet.getChannelButtons())
        for (const auto& cell : layer)
            EXPECT_TRUE (text.contains (cell.label.trim())) << cell.label;
}

//==============================================================================
TEST_F (EditorPanel, CtrlPExportsTheSheetInTheFormatTheFileNameSays)
{
    const juce::KeyPress ctrlP ('p', juce::ModifierKeys::ctrlModifier, 0);

    const struct
    {
        std::optional<juce::String> chosen;
        const char* signature;   // the start of the file written; none: no file
        bool alert;
        const char* written = nullptr;   // the file's name, when not the one chosen
    }
    cases[] = {
        { juce::String ("desk.pdf"), "%PDF-", false },
        { juce::String ("desk.PNG"), "\x89PNG", false },
        { juce::String ("desk.txt"), nullptr, true },
        { juce::String ("plain"), "%PDF-", false, "plain.pdf" },   // a name without extension, as Save does
        { std::nullopt, nullptr, false },   // cancelled
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen.value_or ("(cancelled)"));
        const auto before = dialogs.shown().size();
        const auto chosen = folder.file (c.chosen.value_or ("none"));
        const auto file = c.written != nullptr ? folder.file (c.written) : chosen;

        dialogs.chooseFile (c.chosen ? std::optional<juce::File> (chosen) : std::nullopt, "Export Sheet");
        if (c.alert)
            dialogs.acknowledge ("Export Sheet");

        EXPECT_TRUE (panel->keyPressed (ctrlP)) << "the new Ctrl keys report themselves handled";
        EXPECT_TRUE (dialogs.allAnswersUsed());
        EXPECT_EQ (dialogs.shown()[before].title, SheetExport::commandName);
        EXPECT_EQ (dialogs.shown().size(), before + (c.alert ? 2u : 1u));

        juce::MemoryBlock written;
        if (c.signature != nullptr && file.loadFileAsData (written))
            EXPECT_EQ (std::memcmp (written.getData(), c.signature, std::strlen (c.signature)), 0);
        else
            EXPECT_FALSE (file.existsAsFile());

        if (c.alert)
            EXPECT_TRUE (dialogs.shown().back().text.contains (".png or a .pdf"));
    }

    // P alone is no shortcut: no chooser opens.
    EXPECT_FALSE (press ('P'));
    EXPECT_EQ (dialogs.shown().size(), 6u);

    // The chooser warned about the name typed; the one with ".pdf" added is asked about.
    const auto old = folder.file ("old.pdf");
    ASSERT_TRUE (old.replaceWithText ("the user's old sheet"));

    for (const bool replace : { false, true })
    {
        dialogs.chooseFile (folder.file ("old"), "Export Sheet");
        dialogs.answer (replace, "Export Sheet");
        EXPECT_TRUE (panel->keyPressed (ctrlP));
        EXPECT_TRUE (dialogs.allAnswersUsed());
        EXPECT_EQ (old.loadFileAsString().startsWith ("%PDF-"), replace);
    }

    // The chooser opens where the user went last.
    dialogs.chooseFile (std::nullopt, "Export Sheet");
    EXPECT_TRUE (panel->keyPressed (ctrlP));
    EXPECT_EQ (dialogs.shown().back().startLocation, folder.get());
}
