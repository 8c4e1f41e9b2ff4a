// vexa-cli show, diff, sheet and stream --smf, run as the separate program they are.
// What show prints is held against the labels the editor's own controls show; the
// Standard MIDI File is read back and decoded by the simulated device.
#include <gtest/gtest.h>

#include "CliRun.h"
#include "editor/surface/MappableButton.h"
#include "mapping/MappingRules.h"
#include "ModelSupport.h"
#include "SimulatedMappingDecoder.h"

using vexa::test::FreshModel;
using vexa::test::runCli;
using vexa::test::SimulatedMappingDecoder;
using vexa::test::TemporaryFolder;

namespace
{
    constexpr CtMode::ID allModes[] = { CtMode::mackie, CtMode::logic, CtMode::proTools, CtMode::usrdefMcp, CtMode::usrdefHui };

    /** The factory map of a mode, after an edit of its nodes, saved as the editor's "Save File" does. */
    juce::File saveMapping (const TemporaryFolder& folder, CtMode mode, const juce::String& name,
                            std::function<void (const CtMap&)> edit = {})
    {
        FreshModel model;
        model->setCurrentMode (mode);
        MappingRules::regenerateMap (model->getWorkingTables(), model->getCurrentMap(), SurfacePage());

        if (edit)
            edit (model->getCurrentMap());

        const auto file = folder.file (name);
        EXPECT_TRUE (model->saveCurrentMapping (file).wasOk());
        return file;
    }

    /** Control 27 (channel button 3 in layer 4) of a User Define MCP map as CC 20 on channel 3. */
    void editChannelButton3OfLayer4 (const CtMap& map)
    {
        auto control = map.getControlById (27);
        control.setProperty (Tags::type, "cc", nullptr);
        control.setProperty (Tags::chan, 3, nullptr);
        control.setProperty (Tags::value, 20, nullptr);
    }

    /** The labels the editor's controls show for the file, by control id. */
    std::map<int, juce::String> editorLabelsOf (const juce::File& file)
    {
        FreshModel model;
        EXPECT_TRUE (model->openFile (file).wasOk());
        model->regenerateCurrentMap (SurfacePage());

        std::map<int, juce::String> labels;
        for (int id = 1; id <= CtMap::numControls; ++id)
        {
            // The surface shows the jog halves' pairs only with a zoom/direction button
            // active: 68 and 69 with button 1, 70 and 71 with button 3.
            const auto page = SurfacePage::withZoomDirection (std::max (0, ControlIds::zoomDirectionShowing (id)));
            MappableButton control (*model, page, {});
            control.setType (CtKind (MappingRules::kindForCid (id)));
            control.setMapping (model->getCurrentMap().getControlById (id));
            labels[id] = control.getLabelText();
        }
        return labels;
    }

    /** A Standard MIDI File read the way a player reads it: its events in file order,
        with running status, and their times in milliseconds. (The framework's reader
        sorts a note-on of velocity 0 before other note-ons of the same tick and adds
        note-offs, which would reorder the upload's nibble packets.) */
    struct SmfEvent
    {
        double timeMs;
        std::vector<juce::uint8> bytes;
    };

    std::vector<SmfEvent> readSmf (const juce::MemoryBlock& file)
    {
        const auto* d = static_cast<const juce::uint8*> (file.getData());
        const auto size = file.getSize();
        std::vector<SmfEvent> events;

        if (size < 22 || juce::String ((const char*) d, 4) != "MThd" || juce::String ((const char*) d + 14, 4) != "MTrk")
            return events;

        const int ticksPerQuarter = (d[12] << 8) | d[13];
        double msPerTick = 500.0 / ticksPerQuarter;   // 120 bpm until a tempo event says otherwise
        size_t i = 22, end = juce::jmin (size, (size_t) 22 + juce::ByteOrder::bigEndianInt (d + 18));
        double now = 0.0;
        juce::uint8 status = 0;

        const auto varLength = [&]
        {
            juce::uint32 value = 0;
            while (i < end)
            {
                const auto byte = d[i++];
                value = (value << 7) | (byte & 0x7f);
                if ((byte & 0x80) == 0)
                    break;
            }
            return value;
        };

        while (i < end)
        {
            now += varLength() * msPerTick;

            if (d[i] == 0xff)   // meta event: only the tempo matters here
            {
                const auto type = d[i + 1];
                i += 2;
                const auto length = varLength();
                if (type == 0x51 && length == 3)
                    msPerTick = (double) ((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]) / 1000.0 / ticksPerQuarter;
                i += length;
            }
            else if (d[i] == 0xf0)
            {
                ++i;
                const auto length = varLength();
                std::vector<juce::uint8> bytes { 0xf0 };
                bytes.insert (bytes.end(), d + i, d + i + length);
                events.push_back ({ now, bytes });
                i += length;
            }
            else
            {
                if ((d[i] & 0x80) != 0)
                    status = d[i++];

                const int dataBytes = (status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0 ? 1 : 2;
                std::vector<juce::uint8> bytes { status };
                bytes.insert (bytes.end(), d + i, d + i + dataBytes);
                events.push_back ({ now, bytes });
                i += (size_t) dataBytes;
            }
        }

        return events;
    }
}

//==============================================================================
TEST (ListingCli, ShowOfEachFactoryMapListsTheLabelsTheEditorShows)
{
    TemporaryFolder folder;

    for (const auto mode : allModes)
    {
        SCOPED_TRACE (CtMode (mode).getName());
        const auto file = saveMapping (folder, CtMode (mode), CtMode (mode).getSlug() + ".vexa");
        const auto run = runCli (folder, { "show", file.getFileName(), "--format", "json" });
        ASSERT_EQ (run.exitCode, 0) << run.err;

        const auto json = juce::JSON::parse (run.out);
        EXPECT_EQ (json["format"].toString(), "vexa-show");
        EXPECT_EQ ((int) json["version"], 1);
        EXPECT_EQ (json["mode"].toString(), CtMode (mode).getSlug());
        EXPECT_EQ (json["file"].toString(), file.getFileName());

        const auto* controls = json["controls"].getArray();
        ASSERT_NE (controls, nullptr);
        ASSERT_EQ (controls->size(), 87);

        const auto labels = editorLabelsOf (file);
        for (int i = 0; i < controls->size(); ++i)
        {
            const auto& control = controls->getReference (i);
            EXPECT_EQ ((int) control["id"], i + 1);
            // The label the surface shows, without the blank some name tables put before it.
            EXPECT_EQ (control["label"].toString(), labels.at (i + 1).trim()) << "control " << i + 1;
            EXPECT_TRUE (control["name"].toString().isNotEmpty());
            // The keys a script relies on are there in every mode, null where they do not apply.
            EXPECT_EQ (control["pair"].isVoid(), ! CtMode (mode).isHui()) << "control " << i + 1;
            EXPECT_EQ (control["number"].isVoid(), CtMode (mode).isHui()) << "control " << i + 1;
        }
    }
}

TEST (ListingCli, ShowNamesMessagesAndHuiFunctionsAsTheDeviceTakesThem)
{
    TemporaryFolder folder;
    const auto logic = saveMapping (folder, CtMode (CtMode::logic), "logic.vexa");
    const auto proTools = saveMapping (folder, CtMode (CtMode::proTools), "pro-tools.vexa");

    // Values from the device's factory maps: Logic's first channel button is note 50
    // ("Flip"); Pro Tools' is the HUI function "Edit", pair (9, 65).
    const auto logicJson = juce::JSON::parse (runCli (folder, { "show", "logic.vexa", "--format", "json" }).out);
    const auto first = logicJson["controls"][0];
    EXPECT_EQ (first["name"].toString(), "Channel button 1, layer 1");
    EXPECT_EQ (first["type"].toString(), "note");
    EXPECT_EQ ((int) first["channel"], 1);
    EXPECT_EQ ((int) first["number"], 50);
    EXPECT_EQ (first["label"].toString(), "Flip");
    EXPECT_TRUE (first["huiFunction"].isVoid());

    const auto hui = juce::JSON::parse (runCli (folder, { "show", "pro-tools.vexa", "--format", "json" }).out)["controls"][0];
    EXPECT_EQ (hui["huiFunction"].toString(), "Edit");
    EXPECT_EQ (juce::JSON::toString (hui["pair"], true), "[9, 65]");
    EXPECT_TRUE (hui["type"].isVoid());

    // CSV: a header and one row per control, names with commas quoted.
    const auto csv = juce::StringArray::fromLines (runCli (folder, { "show", "logic.vexa", "--format", "csv" }).out.trimEnd());
    ASSERT_EQ (csv.size(), 88);
    EXPECT_EQ (csv[0].trimEnd(), "id,name,kind,type,channel,number,hui_function,value1,value2,label");
    EXPECT_TRUE (csv[27].startsWith ("27,\"Channel button 3, layer 4\",button,note,1,")) << csv[27];

    // The table: the mode in its heading, a row a control.
    const auto table = runCli (folder, { "show", "pro-tools.vexa" }).out;
    EXPECT_TRUE (table.startsWith ("pro-tools.vexa: Pro Tools (HUI)\n")) << table;
    EXPECT_TRUE (table.contains ("\n1    Channel button 1, layer 1")) << table;
    EXPECT_TRUE (table.contains ("Edit            9, 65      Edit\n")) << table;

    // The note names of the MIDI reference start with a blank (" D(3)"): not in CSV or JSON.
    saveMapping (folder, CtMode (CtMode::mackie), "mackie.vexa");
    const auto mackieCsv = juce::StringArray::fromLines (runCli (folder, { "show", "mackie.vexa", "--format", "csv" }).out.trimEnd());
    ASSERT_EQ (mackieCsv.size(), 88);
    EXPECT_TRUE (mackieCsv[1].endsWith (",D(3)")) << mackieCsv[1];
    for (const auto& line : mackieCsv)
        EXPECT_FALSE (line.contains (",\" ")) << "a field starts with a blank (quoted so): " << line;
    const auto mackieJson = juce::JSON::parse (runCli (folder, { "show", "mackie.vexa", "--format", "json" }).out);
    EXPECT_EQ (mackieJson["controls"][0]["label"].toString(), "D(3)");

    EXPECT_EQ (runCli (folder, { "show", "logic.vexa", "--format", "xml" }).exitCode, 2);
    EXPECT_EQ (runCli (folder, { "show", "missing.vexa" }).exitCode, 1);
}

TEST (ListingCli, DiffListsTheEditedControlAndExitsAsDiffDoes)
{
    TemporaryFolder folder;
    const auto original = saveMapping (folder, CtMode (CtMode::usrdefMcp), "original.vexa");
    ASSERT_TRUE (original.copyFileTo (folder.file ("copy.vexa")));
    saveMapping (folder, CtMode (CtMode::usrdefMcp), "edited.vexa", editChannelButton3OfLayer4);

    // As diff(1): the same maps print nothing at all.
    const auto same = runCli (folder, { "diff", "original.vexa", "copy.vexa" });
    EXPECT_EQ (same.exitCode, 0) << same.out << same.err;
    EXPECT_EQ (same.out, "");
    EXPECT_EQ (same.err, "");

    const auto edited = runCli (folder, { "diff", "original.vexa", "edited.vexa" });
    EXPECT_EQ (edited.exitCode, 1) << edited.err;
    const auto lines = juce::StringArray::fromLines (edited.out.trimEnd());
    ASSERT_EQ (lines.size(), 4) << edited.out;
    EXPECT_TRUE (lines[2].startsWith ("- 27   Channel button 3, layer 4")) << lines[2];
    EXPECT_TRUE (lines[3].startsWith ("+ 27   Channel button 3, layer 4")) << lines[3];
    EXPECT_TRUE (lines[3].endsWith ("cc      3    20    CC20")) << lines[3];

    const auto otherMode = runCli (folder, { "diff", "original.vexa", saveMapping (folder, CtMode (CtMode::logic), "logic.vexa").getFileName() });
    EXPECT_EQ (otherMode.exitCode, 1);
    EXPECT_TRUE (otherMode.out.contains ("mode: User Define | Logic Pro\n")) << otherMode.out;

    const auto trouble = runCli (folder, { "diff", "original.vexa", "missing.vexa" });
    EXPECT_EQ (trouble.exitCode, 2);
    EXPECT_EQ (trouble.err, "Could not load mapping data: " + folder.file ("missing.vexa").getFullPathName()
                            + "\nThe file does not exist.\n");
    EXPECT_EQ (runCli (folder, { "diff", "original.vexa" }).exitCode, 2);
}

//==============================================================================
TEST (SheetCli, WritesThePngOrThePdfThatTheNameAsksFor)
{
    TemporaryFolder folder;
    saveMapping (folder, CtMode (CtMode::usrdefMcp), "desk.vexa", editChannelButton3OfLayer4);

    EXPECT_EQ (runCli (folder, { "sheet", "desk.vexa", "-o", "desk.png" }).exitCode, 0);
    const auto image = juce::ImageFileFormat::loadFrom (folder.file ("desk.png"));
    EXPECT_EQ (image.getWidth(), 3508);
    EXPECT_EQ (image.getHeight(), 2480);

    EXPECT_EQ (runCli (folder, { "sheet", "desk.vexa", "-o", "desk.pdf" }).exitCode, 0);
    EXPECT_TRUE (folder.file ("desk.pdf").loadFileAsString().startsWith ("%PDF-"));

    const auto wrongName = runCli (folder, { "sheet", "desk.vexa", "-o", "desk.jpg" });
    EXPECT_EQ (wrongName.exitCode, 2);
    EXPECT_TRUE (wrongName.err.startsWith ("vexa-cli sheet: OUT must end in .png or .pdf: desk.jpg\n")) << wrongName.err;
    EXPECT_FALSE (folder.file ("desk.jpg").exists());

    EXPECT_EQ (runCli (folder, { "sheet", "missing.vexa", "-o", "x.pdf" }).exitCode, 1);
    EXPECT_EQ (runCli (folder, { "sheet", "desk.vexa", "-o", "no-such-folder/x.pdf" }).exitCode, 1);
}

TEST (SheetCli, NamesTheSheetAfterTheFileElseAfterTheModesFactoryMap)
{
    TemporaryFolder folder;
    saveMapping (folder, CtMode (CtMode::usrdefMcp), "desk.vexa");

    const struct { juce::StringArray arguments; const char* name; } cases[] = {
        { { "sheet", "desk.vexa", "-o", "desk.pdf" },           "desk.vexa" },
        { { "sheet", "--mode", "logic", "-o", "sheet.pdf" },    "Logic Pro factory map" },
        { { "sheet", "-o", "sheet.pdf" },                       "Mackie factory map" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        const auto run = runCli (folder, c.arguments);
        ASSERT_EQ (run.exitCode, 0) << run.err;

        juce::ChildProcess pdftotext;
        ASSERT_TRUE (pdftotext.start ({ "pdftotext", folder.file (c.arguments[c.arguments.size() - 1]).getFullPathName(), "-" }));
        const auto text = pdftotext.readAllProcessOutput();
        EXPECT_TRUE (text.contains (c.name)) << text.substring (0, 200);
    }

    EXPECT_EQ (runCli (folder, { "sheet", "--mode", "cubase", "-o", "x.pdf" }).exitCode, 2);
    EXPECT_EQ (runCli (folder, { "sheet", "desk.vexa", "--mode", "logic", "-o", "x.pdf" }).exitCode, 2);
    EXPECT_FALSE (folder.file ("x.pdf").exists());
}

//==============================================================================
TEST (StreamCli, StandardMidiFileHoldsEveryMessageAndPauseOfTheUpload)
{
    TemporaryFolder folder;
    saveMapping (folder, CtMode (CtMode::usrdefMcp), "desk.vexa", editChannelButton3OfLayer4);

    const auto run = runCli (folder, { "stream", "desk.vexa", "--smf", "-o", "desk.mid" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    juce::MemoryBlock file;
    ASSERT_TRUE (folder.file ("desk.mid").loadFileAsData (file));
    const auto events = readSmf (file);

    SimulatedMappingDecoder decoder;
    std::vector<double> timesMs;

    for (const auto& event : events)
    {
        decoder.receiveBytes (event.bytes.data(), event.bytes.size());
        timesMs.push_back (event.timeMs);
    }

    EXPECT_EQ (decoder.protocolErrors().joinIntoString ("\n"), "");
    EXPECT_EQ (decoder.getNumCompletedUploads(), 1);
    EXPECT_EQ (vexa::test::hexBytes (decoder.lastUpload().start.bytes), "F0 1D 03 01 33 00 04 7F F7");
    EXPECT_EQ (vexa::test::hexBytes (decoder.lastUpload().descriptorOf (27)), "0B B2 14 7F 00 00");

    // The device's pauses: 2 ms after the start message, 1 ms after each of the 261
    // packets of two data messages, 1 ms after the end message before the port closes.
    ASSERT_EQ (timesMs.size(), 526u);
    EXPECT_NEAR (timesMs[0], 0.0, 0.01);
    EXPECT_NEAR (timesMs[1], 0.0, 0.01);

    for (size_t packet = 0; packet < 261; ++packet)
    {
        EXPECT_NEAR (timesMs[2 + 2 * packet], 2.0 + (double) packet, 0.01) << "packet " << packet;
        EXPECT_NEAR (timesMs[3 + 2 * packet], 2.0 + (double) packet, 0.01) << "packet " << packet;
    }

    EXPECT_NEAR (timesMs[524], 263.0, 0.01);
    EXPECT_NEAR (timesMs[525], 263.0, 0.01);

    // The framework's reader agrees on the length: the track ends after the last pause.
    juce::MemoryInputStream in (file, false);
    juce::MidiFile midi;
    ASSERT_TRUE (midi.readFrom (in, false));
    midi.convertTimestampTicksToSeconds();
    EXPECT_NEAR (midi.getLastTimestamp() * 1000.0, 264.0, 0.01);
}
