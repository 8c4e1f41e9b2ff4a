// The mapping sheet: every label of every page is drawn where a person looks for it,
// the page fits A4 and Letter, the files are what printers and viewers expect, and
// Ctrl+P in the editor exports it. The sheets of the five modes are left in
// build/test-output for a person to look at.
#include "EditorPanelFixture.h"
#include "Rendering.h"

#include "editor/SheetExport.h"
#include "editor/SheetFiles.h"

using namespace vexa::test;

namespace
{
    /** Draws nothing; keeps every text and where every shape and text went. */
    struct RecordingCanvas final : SheetCanvas
    {
        void fillRoundedRectangle (juce::Rectangle<float> area, float, juce::Colour) override     { areas.push_back (area); }
        void strokeRoundedRectangle (juce::Rectangle<float> area, float, float, juce::Colour) override { areas.push_back (area); }
        void drawLine (juce::Line<float> line, float, juce::Colour) override
        {
            areas.push_back (juce::Rectangle<float> (line.getStart(), line.getEnd()));
        }

        float widthOf (const juce::String& text, float size, bool) override   { return (float) text.length() * size * 0.6f; }

        void drawTextAt (const juce::String& text, juce::Point<float> start, float size, bool, juce::Colour) override
        {
            texts.add (text);
            areas.push_back ({ start.x, start.y - size, widthOf (text, size, false), size });
        }

        juce::StringArray texts;
        std::vector<juce::Rectangle<float>> areas;
    };

    /** What an on-screen control shows: on its caption when it has one, else on itself. */
    juce::String shownText (MappableButton& control)
    {
        return control.getLabel() != nullptr ? control.getLabel()->getText() : control.getButtonText();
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
            if (bState5to8 != (bank == 1))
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

    /** The slot shows the cell's control with the cell's label; the label is on the page. */
    void expectShown (int slotIndex, const MappingSheet::Cell& cell, const juce::String& page)
    {
        auto& control = slot (slotIndex);
        EXPECT_EQ (control.getControlId(), cell.controlId) << page << ", slot " << slotIndex;
        EXPECT_EQ (shownText (control), cell.label) << page << ", control " << cell.controlId;
        shownOnSomePage.addIfNotAlreadyThere (shownText (control));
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
            MappableButton control ("edit");
            control.setType (CtKind::button);
            control.setMapping (node (27));
            control.setMsgType (11);
            control.setVal (20);
            panel->stabilize_controls();
        }

        const auto sheet = MappingSheet::ofCurrentMap (CtMode (mode).getSlug() + ".vexa", juce::Time (2026, 2, 14, 9, 30));

        if (mode == CtMode::usrdefMcp)
            EXPECT_EQ (sheet.getChannelButtons()[3][2].label, "CC20");

        collectFixedControls();
        walkLayers (sheet);
        walkBanks (sheet);
        walkZoomDirections (sheet);

        RecordingCanvas canvas;
        sheet.draw (canvas);

        for (const auto& label : shownOnSomePage)
            if (label.isNotEmpty())
                EXPECT_TRUE (canvas.texts.contains (label)) << "not on the sheet: '" << label << "'";

        EXPECT_TRUE (canvas.texts.contains ("Dorren Zave mapping sheet: " + CtMode (mode).getName()));
        EXPECT_TRUE (canvas.texts.contains (CtMode (mode).getSlug() + ".vexa"));
        EXPECT_TRUE (canvas.texts.contains ("2026-03-14"));

        writeForAPerson (sheet, "sheet-" + CtMode (mode).getSlug() + ".png");
        writeForAPerson (sheet, "sheet-" + CtMode (mode).getSlug() + ".pdf");
    }
}

TEST_F (MappingSheetOfThePanel, MakingASheetLeavesTheEditorOnItsPage)
{
    clickSlot (layer1Slot + 3);
    clickSlot (bankSlot);
    clickSlot (zoom2Slot);
    const int layer = iSelLayerLastime, zoom = iSelDireZoomLastime;
    const bool bank = bState5to8;

    const auto sheet = MappingSheet::ofCurrentMap ("x.vexa", juce::Time::getCurrentTime());

    EXPECT_EQ (iSelLayerLastime, layer);
    EXPECT_EQ (bState5to8, bank);
    EXPECT_EQ (iSelDireZoomLastime, zoom);

    // The picture shows the first page whatever page the editor is on.
    const auto& surface = sheet.getSurface();
    EXPECT_TRUE (std::any_of (surface.begin(), surface.end(), [&] (const auto& item)
                              { return item.text == sheet.getChannelButtons()[0][0].label && item.isControl; }));
}

TEST_F (MappingSheetOfThePanel, EverythingLiesInsideThePartOfThePageThatA4AndLetterShare)
{
    const auto sheet = MappingSheet::ofCurrentMap ("a-rather-long-name-for-a-mapping-file.vexa", juce::Time::getCurrentTime());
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
    const auto sheet = MappingSheet::ofCurrentMap ("logic.vexa", juce::Time::getCurrentTime());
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
    const auto sheet = MappingSheet::ofCurrentMap ("logic.vexa", juce::Time::getCurrentTime());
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
    }
    cases[] = {
        { juce::String ("desk.pdf"), "%PDF-", false },
        { juce::String ("desk.PNG"), "\x89PNG", false },
        { juce::String ("desk.txt"), nullptr, true },
        { std::nullopt, nullptr, false },   // cancelled
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen.value_or ("(cancelled)"));
        const auto before = dialogs.shown().size();
        const auto file = folder.file (c.chosen.value_or ("none"));

        dialogs.chooseFile (c.chosen ? std::optional<juce::File> (file) : std::nullopt, "Export Sheet");
        if (c.alert)
            dialogs.acknowledge ("Export Sheet");

        EXPECT_TRUE (panel->keyPressed (ctrlP));   // consumed, like the other Ctrl keys of the panel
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
    EXPECT_EQ (dialogs.shown().size(), 5u);
}
