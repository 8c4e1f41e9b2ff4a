// Loading a mapping file holds every number against what a map of its mode may hold:
// a number out of range is refused with the control, the attribute, the value and the
// range, before the document or the working tables change; every map the program
// saves loads unchanged.
#include <gtest/gtest.h>

#include "mapping/ControlNames.h"
#include "mapping/MappingRules.h"
#include "mapping/WorkingTables.h"
#include "ModelSupport.h"

using vexa::test::documentText;
using vexa::test::FreshModel;
using vexa::test::TemporaryFolder;

namespace
{
    /** A map of the mode holding one control with the attributes given. */
    juce::String mapWith (const juce::String& mode, int protocol, const juce::String& controlAttributes)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map mode=\"" + mode + "\" name=\"x\" protocol=\""
             + juce::String (protocol) + "\"><controls><control " + controlAttributes + "/></controls></map>\n";
    }

    /** "Control 12 (Channel button 4, layer 2)": how a reason names a control. */
    juce::String control (int id)
    {
        return "Control " + juce::String (id) + " (" + ControlNames::nameOf (id) + ")";
    }

    /** The model with an edit in each user-defined mode, so that a load that touched the
        working tables would show. */
    void editBothUserModes (MappingModel& model)
    {
        auto& tables = model.getWorkingTables();
        model.setCurrentMode (CtMode (CtMode::usrdefHui));
        tables.userHuiFunctions[0] = 76;
        tables.userHuiButtonPairs[0] = MappingRules::pairAt (MappingRules::HuiBnVaPairs0, 76);
        model.setCurrentMode (CtMode (CtMode::usrdefMcp));
        tables.userMcpRows[0] = { 11, 0xB2, 20, 127, 0, 0 };
        MappingRules::regenerateMap (tables, model.getCurrentMap(), SurfacePage());
    }

    const juce::File corpus { vexa::test::testsSourceFolder().getChildFile ("fuzz/corpus/mapping_file") };
}

//==============================================================================
TEST (ValueRanges, OutOfRangeValuesAreRefusedNamingControlAttributeValueAndRange)
{
    FreshModel model;
    TemporaryFolder folder;
    editBothUserModes (*model);

    const struct { const char* mode; int protocol; juce::String attributes, reason; } cases[] = {
        // The file: channel 99, number 300 would have gone out as channel 3, number 44.
        { "usrdef-mcp", 0, "id=\"12\" type=\"note\" chan=\"99\" value=\"300\"",
          control (12) + ": \"chan\" is 99; allowed 1 to 16 (a MIDI channel)." },
        { "usrdef-mcp", 0, "id=\"12\" chan=\"0\"",        control (12) + ": \"chan\" is 0; allowed 1 to 16 (a MIDI channel)." },
        { "usrdef-mcp", 0, "id=\"12\" chan=\"17\"",       control (12) + ": \"chan\" is 17; allowed 1 to 16 (a MIDI channel)." },
        { "usrdef-mcp", 0, "id=\"12\" value=\"300\"",     control (12) + ": \"value\" is 300; allowed 0 to 127 (a note or controller number)." },
        { "usrdef-mcp", 0, "id=\"87\" type=\"pitch\" value=\"128\"", control (87) + ": \"value\" is 128; allowed 0 to 127 (a note or controller number)." },
        { "usrdef-mcp", 0, "id=\"76\" value=\"-1\"",      control (76) + ": \"value\" is -1; allowed 0 to 127 (a note or controller number)." },
        { "usrdef-mcp", 0, "id=\"1\" value1=\"128\"",     control (1) + ": \"value1\" is 128; allowed 0 to 127 (a MIDI data byte)." },
        { "usrdef-mcp", 0, "id=\"1\" type=\"sysex\"",     control (1) + ": \"type\" is \"sysex\"; allowed note, cc, pitch or null." },
        { "usrdef-mcp", 0, "id=\"1\" type=\"CC\"",        control (1) + ": \"type\" is \"CC\"; allowed note, cc, pitch or null." },
        // Text where a number belongs reads as 0 elsewhere in the program: here it is refused.
        { "usrdef-mcp", 0, "id=\"1\" chan=\"three\"",     control (1) + ": \"chan\" is \"three\"; allowed 1 to 16 (a MIDI channel)." },
        { "usrdef-mcp", 0, "id=\"1\" value=\"\"",         control (1) + ": \"value\" is \"\"; allowed 0 to 127 (a note or controller number)." },
        { "usrdef-mcp", 0, "id=\"1\" value=\"12.5\"",     control (1) + ": \"value\" is \"12.5\"; allowed 0 to 127 (a note or controller number)." },
        { "usrdef-mcp", 0, "id=\"1\" value=\"99999999999\"", control (1) + ": \"value\" is 99999999999; allowed 0 to 127 (a note or controller number)." },
        { "usrdef-mcp", 0, "id=\"1\" value2=\"" + juce::String::repeatedString ("x", 40) + "\"",
          control (1) + ": \"value2\" is \"" + juce::String::repeatedString ("x", 24) + juce::String::fromUTF8 ("\xe2\x80\xa6")
                      + "\"; allowed 0 to 127 (a MIDI data byte)." },
        { "usrdef-mcp", 0, "id=\"88\" chan=\"1\"",        "A control: \"id\" is 88; allowed 1 to 87 (the device's controls)." },
        { "usrdef-mcp", 0, "id=\"x\"",                    "A control: \"id\" is \"x\"; allowed 1 to 87 (the device's controls)." },
        // The fixed modes' maps are uploaded too.
        { "mackie",     0, "id=\"47\" chan=\"99\"",       control (47) + ": \"chan\" is 99; allowed 1 to 16 (a MIDI channel)." },
        { "logic",      0, "id=\"4\" value=\"200\"",      control (4) + ": \"value\" is 200; allowed 0 to 127 (a note or controller number)." },
        { "pro-tools",  1, "id=\"1\" value=\"115\"",      control (1) + ": \"value\" is 115; allowed 0 to 114 (a HUI button function)." },
        { "pro-tools",  1, "id=\"1\" value1=\"300\"",     control (1) + ": \"value1\" is 300; allowed 0 to 127 (a byte of a HUI function pair)." },
        // HUI: "value" counts the functions of the control's own list.
        { "usrdef-hui", 1, "id=\"80\" value=\"8\"",       control (80) + ": \"value\" is 8; allowed 0 to 7 (a HUI knob function)." },
        { "usrdef-hui", 1, "id=\"87\" value=\"18\"",      control (87) + ": \"value\" is 18; allowed 0 to 17 (a HUI fader function)." },
        { "usrdef-hui", 1, "id=\"68\" value=\"115\"",     control (68) + ": \"value\" is 115; allowed 0 to 114 (a HUI button function)." },
        { "usrdef-hui", 1, "id=\"85\" value=\"115\"",     control (85) + ": \"value\" is 115; allowed 0 to 114 (a HUI jog or button function)." },
        { "usrdef-hui", 1, "id=\"2\" value2=\"&amp;\"",   control (2) + ": \"value2\" is \"&\"; allowed 0 to 127 (a byte of a HUI function pair)." },
        { "usrdef-hui", 1, "id=\"2\" chan=\"-3\"",        control (2) + ": \"chan\" is -3; allowed 1 to 16 (a MIDI channel)." },
    };

    const auto document = documentText (*model);
    const auto tables = model->getWorkingTables();
    const auto file = folder.file ("shared.vexa");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.mode) + ": " + c.attributes);
        ASSERT_TRUE (file.replaceWithText (mapWith (c.mode, c.protocol, c.attributes)));

        juce::String reason;
        const auto result = model->openFile (file, reason);

        EXPECT_EQ (result.getErrorMessage(), "Could not load mapping data");
        EXPECT_EQ (reason, c.reason);
        EXPECT_TRUE (documentText (*model) == document) << "a refused file changed the document";
        EXPECT_TRUE (model->getWorkingTables() == tables) << "a refused file changed the working tables";
        EXPECT_EQ (model->getCurrentMode().getType(), CtMode::usrdefMcp);
        EXPECT_EQ (model->getFileOfCurrentMap(), juce::File());
    }
}

TEST (ValueRanges, TheEndsOfEveryRangeLoad)
{
    FreshModel model;
    auto& tables = model->getWorkingTables();
    TemporaryFolder folder;
    const auto file = folder.file ("ends.vexa");

    const struct { const char* mode; int protocol; const char* controls; } cases[] = {
        { "usrdef-mcp", 0, "<control id=\"1\" type=\"cc\" chan=\"1\" value=\"0\" value1=\"0\" value2=\"0\"/>"
                           "<control id=\"87\" type=\"pitch\" chan=\"16\" value=\"127\" value1=\"127\" value2=\"127\"/>"
                           "<control id=\"2\" type=\"null\" chan=\" 7 \"/>" },
        { "usrdef-hui", 1, "<control id=\"1\" value=\"114\"/><control id=\"84\" value=\"7\"/><control id=\"87\" value=\"17\"/>"
                           "<control id=\"85\" value=\"77\"/><control id=\"71\" value=\"0\" value1=\"127\" value2=\"0\"/>" },
        { "pro-tools",  1, "<control id=\"1\"/>" },   // attributes that are missing read as their defaults
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.mode);
        ASSERT_TRUE (file.replaceWithText ("<map mode=\"" + juce::String (c.mode) + "\" protocol=\"" + juce::String (c.protocol)
                                           + "\"><controls>" + c.controls + "</controls></map>"));
        juce::String reason;
        EXPECT_TRUE (model->openFile (file, reason).wasOk()) << reason;
    }

    // The last of them reached the working tables whole.
    ASSERT_TRUE (file.replaceWithText (mapWith ("usrdef-mcp", 0, "id=\"87\" type=\"pitch\" chan=\"16\" value=\"127\"")));
    ASSERT_TRUE (model->openFile (file).wasOk());
    EXPECT_EQ (tables.userMcpRows[86][1], 0xEF);
    EXPECT_EQ (tables.userMcpRows[86][2], 127);
}

TEST (ValueRanges, EveryMapTheProgramSavesLoadsUnchanged)
{
    TemporaryFolder folder;

    // Every mode's factory map, as "Save File" writes it after the panel regenerated it,
    // with the jog halves on each zoom/direction button and the knobs on either bank
    // (the jog wheel's "value" then holds a button function), loaded, shown and saved
    // again.
    for (int mode = 0; mode < ControlModes::count; ++mode)
    {
        for (const int zoom : { 0, 1, 2, 3, 4 })
        {
            SCOPED_TRACE (CtMode (mode).getSlug() + ", zoom/direction " + juce::String (zoom));
            auto page = SurfacePage::withZoomDirection (zoom);
            page.knobsFiveToEight = zoom % 2 == 1;
            const auto file = folder.file ("saved.vexa");
            juce::ValueTree saved;

            {
                FreshModel model;
                auto& tables = model->getWorkingTables();
                model->setCurrentMode (CtMode (mode));
                MappingRules::regenerateMap (tables, model->getCurrentMap(), page);
                saved = model->getCurrentMap().getState().createCopy();
                ASSERT_TRUE (model->saveCurrentMapping (file).wasOk());
            }

            FreshModel reader;
            juce::String reason;
            ASSERT_TRUE (reader->openFile (file, reason).wasOk()) << reason;
            EXPECT_TRUE (reader->getCurrentMap().getState().isEquivalentTo (saved));

            // Shown by the editor (which regenerates it on the same page) and saved again.
            reader->regenerateCurrentMap (page);
            EXPECT_TRUE (reader->getCurrentMap().getState().isEquivalentTo (saved)) << "shown as it was saved";
            ASSERT_TRUE (reader->saveCurrentMapping (file).wasOk());
            EXPECT_TRUE (reader->openFile (file, reason).wasOk()) << reason;
        }
    }

    // The seeds of the mapping-file fuzzer: the maps load; the two hand-edited ones carry
    // numbers out of range on purpose and are refused.
    for (const auto& seed : corpus.findChildFiles (juce::File::findFiles, false, "*.vexa"))
    {
        SCOPED_TRACE (seed.getFileName());
        FreshModel model;
        juce::String reason;
        const auto loaded = model->openFile (seed, reason).wasOk();

        if (seed.getFileName().startsWith ("edited-"))
            EXPECT_FALSE (loaded);
        else
            EXPECT_TRUE (loaded) << reason;
    }
}
