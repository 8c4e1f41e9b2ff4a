/*
 * Checks the mapping model's starting state, how it keeps per-map settings, how two models stay
 * separate, and how maps are saved to and opened from files. Each test builds a FreshModel and
 * drives it through mode and protocol setters, performChange, undo and redo, saveCurrentMapping
 * and openFile. It then inspects two stores: the modes ValueTree, and the WorkingTables that
 * MappingRules::regenerateMap turns into control values. Opening a user-defined map writes into
 * those tables, while opening a fixed-mode map only swaps its tree. A refused file must leave the
 * document, the current mode and the tables exactly as they were.
 */
#include <gtest/gtest.h>

#include "mapping/MappingRules.h"
#include "ModelSupport.h"

using vexa::test::documentText;
using vexa::test::FreshModel;
using vexa::test::mapFile;

namespace
{
    // Writes the text with CR LF line endings, replacing any earlier content. Because ASSERT_TRUE
    // sits in a void helper, a failed write ends only this helper, not the calling test.
    void writeText (const juce::File& file, const juce::String& text)
    {
        ASSERT_TRUE (file.replaceWithText (text, false, false, "\r\n"));
    }

    // Copies the six entries of an AttrRow into a vector so that EXPECT_EQ compares a whole row at
    // once and prints every entry when the rows differ.
    std::vector<int> row (const MappingRules::AttrRow& r)   { return { r[0], r[1], r[2], r[3], r[4], r[5] }; }
}

// A new model has mode 0 ("mackie") current, protocol 0, reference type 0 and no output device
// chosen.
TEST (Model, StartsWithTheFiveFactoryMapsAndMackieCurrent)
{
    FreshModel model;
    auto& tables = model->getWorkingTables();

    EXPECT_EQ (model->getCurrentMode().getType(), 0);
    EXPECT_EQ (model->getCurrentProtocol(), 0);
    EXPECT_EQ (model->getCurrentReference().getType(), 0);
    EXPECT_EQ (model->getCurrentOutputDevice(), "");

    const auto modes = model->getModes();
    EXPECT_TRUE (modes.hasType (Tags::modes));
    EXPECT_EQ (modes[Tags::curr].toString(), "mackie");
    ASSERT_EQ (modes.getNumChildren(), 5);

    // The children are expected in mode-number order, so CtMode (n) in the later tests selects
    // child n.
    const char* slugs[] = { "mackie", "logic", "pro-tools", "usrdef-mcp", "usrdef-hui" };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (modes.getChild (i)[Tags::mode].toString(), slugs[i]);

    // The current map is the ValueTree of the first child itself, not a copy, so edits through it
    // change the document.
    EXPECT_EQ (model->getCurrentMap().getState(), modes.getChild (0));
    EXPECT_EQ (modes.getChild (0)[Tags::mck].toString(), "midi-values");
    EXPECT_FALSE (modes.getChild (1).hasProperty (Tags::mck)) << "only the map current at start gets a reference";

    // A new model starts with every working table in its factory state.
    EXPECT_EQ (row (tables.logicProRows[3]), row ({ 9, 0x90, 77, 127, 0, 0 }));
    // The user-defined MCP rows start as a copy of MappingRules::cbBnAttrs0.
    EXPECT_EQ (row (tables.userMcpRows[0]), row (MappingRules::cbBnAttrs0[0]));
    EXPECT_EQ (tables.userHuiFunctions[0], 57);
}

// Protocol and reference are stored on each map's own node, so switching modes brings back
// whatever that map last had.
TEST (Model, EachMapKeepsItsOwnProtocolAndReference)
{
    FreshModel model;

    // The Pro Tools map (mode 2) starts with protocol 1; the current-mode text follows the switch.
    model->setCurrentMode (CtMode (2));
    EXPECT_EQ (model->getCurrentProtocol(), 1);
    EXPECT_EQ (model->getCurrentReference().getType(), 0) << "the Pro Tools map has no reference";
    EXPECT_EQ (model->getModes()[Tags::curr].toString(), "pro-tools");
    EXPECT_EQ (model->getCurrentMap().getState(), model->getModes().getChild (2));

    model->setCurrentMode (CtMode (1));
    // The bitwig reference (type 8) is stored on the Logic map as mck="bitwig", which the last
    // check reads back after switching away.
    model->setCurrentReference (CtRefs (CtRefs::bitwig));
    model->setProtocol (1);
    EXPECT_EQ (model->getCurrentReference().getType(), 8);
    EXPECT_EQ (model->getCurrentProtocol(), 1);

    // Back on Mackie, its own reference and protocol (both 0) return; the Logic map's settings do
    // not spill over.
    model->setCurrentMode (CtMode (0));
    EXPECT_EQ (model->getCurrentReference().getType(), 0);
    EXPECT_EQ (model->getCurrentProtocol(), 0);
    EXPECT_EQ (model->getModes().getChild (1)[Tags::mck].toString(), "bitwig");

    model->setCurrentOutputDevice ("Dorren Zave MIDI 1");
    EXPECT_EQ (model->getCurrentOutputDevice(), "Dorren Zave MIDI 1");
}

// The last user-defined protocol changes only while mode 3 or 4 is current. Setting protocol 1 in
// mode 4 gives 1, setting 0 in Logic leaves it at 1, and setting 0 in mode 3 gives 0.
TEST (Model, ProtocolSetInAUserDefinedModeIsRemembered)
{
    FreshModel model;
    ASSERT_EQ (model->getLastUserDefinedProtocol(), 0);

    model->setCurrentMode (CtMode (4));
    model->setProtocol (1);
    EXPECT_EQ (model->getLastUserDefinedProtocol(), 1);

    model->setCurrentMode (CtMode (1));
    model->setProtocol (0);
    EXPECT_EQ (model->getLastUserDefinedProtocol(), 1) << "Logic Pro is not a user-defined mode";

    model->setCurrentMode (CtMode (3));
    model->setProtocol (0);
    EXPECT_EQ (model->getLastUserDefinedProtocol(), 0);
}

TEST (Model, TwoModelsSideBySideShareNothing)
{
    // Whoever makes a model owns it: a second one beside it (another command, another
    // test) starts from the factory maps and never sees the first one's changes.
    FreshModel first;
    // The second model is built directly, and its document text is taken as the baseline that
    // every later check compares against.
    MappingModel second;
    const auto secondBefore = documentText (second);

    first->setCurrentMode (CtMode (CtMode::usrdefMcp));
    first->setProtocol (1);
    first->setTriggerMode (1);
    EXPECT_EQ (first->getCurrentMode().getType(), (int) CtMode::usrdefMcp);
    EXPECT_EQ (second.getCurrentMode().getType(), (int) CtMode::mackie);
    EXPECT_EQ (first->getLastUserDefinedProtocol(), 1);
    EXPECT_EQ (second.getLastUserDefinedProtocol(), 0);
    EXPECT_EQ (second.getTriggerMode(), 0);

    // The control is looked up once; copying the juce::ValueTree inside the lambda still refers to
    // the same node, so setProperty edits the map.
    const auto control = first->getCurrentMap().getControlById (5);
    const int before = control[Tags::value];
    // performChange records the lambda's edit as one undoable step, which canUndo and undo then
    // act on.
    EXPECT_TRUE (first->performChange ("Edit", [&] { juce::ValueTree (control).setProperty (Tags::value, before + 1, nullptr); }));
    EXPECT_EQ ((int) first->getCurrentMap().getControlById (5)[Tags::value], before + 1);
    EXPECT_EQ (documentText (second), secondBefore);
    EXPECT_TRUE (first->canUndo());
    EXPECT_FALSE (second.canUndo());

    EXPECT_TRUE (first->undo());
    EXPECT_EQ ((int) first->getCurrentMap().getControlById (5)[Tags::value], before);
    EXPECT_FALSE (second.undo()) << "the undo history is the first model's alone";
    EXPECT_EQ (documentText (second), secondBefore);

    // The working tables too: the first model's edits of both user maps (an MCP message
    // number, a HUI function) stay out of the second's tables, maps and unsaved state.
    const auto factory = WorkingTables::factory();
    // While the user MCP map is current, editMessageNumber (1, 99) writes the third entry of
    // control 1's row, userMcpRows[0][2].
    EXPECT_TRUE (first->performChange ("Number", [&] { first->editMessageNumber (1, 99); }));
    first->setCurrentMode (CtMode (CtMode::usrdefHui));
    // The same call in the HUI map writes control 1's function, userHuiFunctions[0], instead of a
    // row entry.
    EXPECT_TRUE (first->performChange ("Function", [&] { first->editMessageNumber (1, 76); }));
    EXPECT_EQ (first->getWorkingTables().userMcpRows[0][2], 99);
    EXPECT_EQ (first->getWorkingTables().userHuiFunctions[0], 76);
    // The unsaved flag for the MCP map stays set even though the HUI map is current now.
    EXPECT_TRUE (first->hasUnsavedChanges (CtMode (CtMode::usrdefMcp)));
    EXPECT_TRUE (second.getWorkingTables() == factory);
    EXPECT_FALSE (second.hasUnsavedChanges());

    second.setCurrentMode (CtMode (CtMode::usrdefMcp));
    // Regenerating the second model's MCP map from its own untouched tables gives control 1 the
    // factory number, not 99.
    second.regenerateCurrentMap (SurfacePage());
    EXPECT_EQ ((int) second.getCurrentMap().getControlById (1)[Tags::value], MappingRules::cbBnAttrs0[0][2]);

    // Nor does either undo history reach the other model's tables.
    EXPECT_TRUE (second.performChange ("Number", [&] { second.editMessageNumber (1, 7); }));
    EXPECT_TRUE (second.undo());
    EXPECT_TRUE (second.getWorkingTables() == factory);
    EXPECT_EQ (first->getWorkingTables().userMcpRows[0][2], 99) << "the second model's undo touched the first's tables";
    EXPECT_EQ (first->getWorkingTables().userHuiFunctions[0], 76);

    // Two undos reverse the "Function" and "Number" steps; the "Edit" step was already undone
    // above.
    EXPECT_TRUE (first->undo());
    EXPECT_TRUE (first->undo());
    EXPECT_TRUE (first->getWorkingTables() == factory);
    // The second model's redo still finds its own step after the first model's undos, which shows
    // the two histories are separate.
    EXPECT_TRUE (second.redo());
    EXPECT_EQ (second.getWorkingTables().userMcpRows[0][2], 7) << "the first model's undo touched the second's history";
    EXPECT_EQ (first->getWorkingTables().userMcpRows[0][2], MappingRules::cbBnAttrs0[0][2]);
}

//==============================================================================
TEST (ModelFiles, SavedMapsUseTheMappingFileLayout)
{
    // Expects the saved layout: an XML declaration followed by a blank line, the map root carrying
    // mode, name, protocol and mck, two-space indentation, long control tags wrapped onto aligned
    // continuation lines, and CR LF endings.
    FreshModel model;
    auto& tables = model->getWorkingTables();
    vexa::test::TemporaryFolder folder;
    const auto file = folder.file ("factory.vexa");
    // The map is regenerated first so its controls carry the table values, such as value="50" for
    // control 1, rather than zeros.
    MappingRules::regenerateMap (tables, model->getCurrentMap(), SurfacePage());

    ASSERT_TRUE (model->saveCurrentMapping (file).wasOk());
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto text = bytes.toString();

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                  "<map mode=\"mackie\" name=\"Mackie\" protocol=\"0\" mck=\"midi-values\">\r\n"
                                  "  <controls>\r\n"
                                  "    <control id=\"1\" kind=\"button\" type=\"note\" chan=\"1\" value=\"50\" value1=\"50\"\r\n"
                                  "             value2=\"50\"/>\r\n"))
        << text.substring (0, 400);
    EXPECT_TRUE (text.endsWith ("  </controls>\r\n</map>\r\n"));
    // Once every CR LF pair is removed, any LF left over would be a bare line ending.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "every line ends with CR LF";
    // Control 87 is a pitch fader, and its wrapped tag breaks after value1.
    EXPECT_TRUE (text.contains ("<control id=\"87\" kind=\"fader\" type=\"pitch\" chan=\"1\" value=\"0\" value1=\"0\"\r\n"));
}

// Each of the five maps, once regenerated and saved, must reopen into the same mode slot with an
// equal tree.
TEST (ModelFiles, EveryMapTheProgramWritesLoadsBack)
{
    FreshModel model;
    auto& tables = model->getWorkingTables();
    vexa::test::TemporaryFolder folder;

    for (int mode = 0; mode < 5; ++mode)
    {
        SCOPED_TRACE (mode);
        model->setCurrentMode (CtMode (mode));
        MappingRules::regenerateMap (tables, model->getCurrentMap(), SurfacePage());
        const auto before = model->getCurrentMap().getState().createCopy();
        const auto file = folder.file ("map" + juce::String (mode) + ".vexa");

        ASSERT_TRUE (model->saveCurrentMapping (file).wasOk());
        // Switching to Mackie before opening proves that openFile takes the mode from the file
        // rather than from the current mode.
        model->setCurrentMode (CtMode (0));
        const auto result = model->openFile (file);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();

        EXPECT_EQ (model->getCurrentMode().getType(), mode);
        // The opened map takes the index its mode already had, and the count stays at five, so
        // nothing is appended.
        EXPECT_EQ (model->getModes().indexOf (model->getCurrentMap().getState()), mode) << "replaced in place";
        EXPECT_TRUE (model->getCurrentMap().getState().isEquivalentTo (before));
        EXPECT_EQ (model->getModes().getNumChildren(), 5);
    }
}

// Opening a usrdef-mcp file first resets its rows to the factory table, then overwrites the
// entries that each listed control gives.
TEST (ModelFiles, LoadingAUserDefinedMcpMapFillsItsWorkingRows)
{
    FreshModel model;
    auto& tables = model->getWorkingTables();
    vexa::test::TemporaryFolder folder;
    const auto logicMap = model->getModes().getChild (1);
    const auto file = folder.file ("user.vexa");

    // Values out of range are refused before anything changes (ValueRangeTests.cpp).
    writeText (file, mapFile ("usrdef-mcp",
        "<control id=\"1\" kind=\"button\" type=\"cc\" chan=\"3\" value=\"20\"/>"
        "<control id=\"2\" type=\"pitch\" chan=\"16\" value=\"127\"/>"
        "<control id=\"3\" type=\"null\"/>"
        "<control id=\"4\" chan=\"2\"/>"));
    // This row is set to non-factory values so that the check below can show a control missing
    // from the file gets reset rather than kept.
    tables.userMcpRows[4] = { 11, 0xB5, 99, 64, 0, 0 };   // control 5 is missing from the file

    ASSERT_TRUE (model->openFile (file).wasOk());

    EXPECT_EQ (model->getCurrentMode().getType(), 3);
    EXPECT_EQ (model->getModes().getChild (1), logicMap) << "other maps are not touched";
    // The second entry puts the channel minus one in its low four bits: cc on channel 3 gives 0xB2
    // and pitch on channel 16 gives 0xEF.
    EXPECT_EQ (row (tables.userMcpRows[0]), row ({ 11, 0xB2, 20, 127, 0, 0 })) << "data 2 and the zero bytes stay";
    EXPECT_EQ (row (tables.userMcpRows[1]), row ({ 14, 0xEF, 127, 127, 0, 0 }));
    // Type "null" zeroes the first three entries, while the fourth entry stays 127.
    EXPECT_EQ (row (tables.userMcpRows[2]), row ({ 0, 0x00, 0, 127, 0, 0 }));
    EXPECT_EQ (row (tables.userMcpRows[3]), row ({ 9, 0x91, 0, 127, 0, 0 })) << "a missing type reads as note, a missing value as 0";
    EXPECT_EQ (row (tables.userMcpRows[4]), row (MappingRules::cbBnAttrs0[4])) << "a missing control keeps its factory row";
    EXPECT_EQ (row (tables.mackieRows[0]), row (MappingRules::cbBnAttrs0[0])) << "Mackie's table is not touched";
}

// In a usrdef-hui file only each control's "value" is read, as the HUI function of control id
// minus one. The button pair is then looked up from that function.
TEST (ModelFiles, LoadingAUserDefineHuiMapFillsItsFunctions)
{
    FreshModel model;
    auto& tables = model->getWorkingTables();
    vexa::test::TemporaryFolder folder;
    const auto file = folder.file ("hui.vexa");

    writeText (file, mapFile ("usrdef-hui",
        "<control id=\"1\" value=\"76\"/>"
        "<control id=\"61\" value=\"57\" value1=\"9\" value2=\"65\"/>"
        "<control id=\"62\" value=\"114\"/>"
        "<control id=\"87\" value=\"12\"/>"));
    ASSERT_TRUE (model->openFile (file).wasOk());

    EXPECT_EQ (model->getCurrentMode().getType(), 4);
    EXPECT_EQ (tables.userHuiFunctions[0], 76);
    // Function 76 brings its own pair {12, 67} from MappingRules.
    EXPECT_EQ (tables.userHuiButtonPairs[0], (MappingRules::FnPair { 12, 67 })) << "\"Flip\": the pair follows the function";
    EXPECT_EQ (tables.userHuiFunctions[60], 57);
    EXPECT_EQ (tables.userHuiFunctions[61], 114);
    EXPECT_EQ (tables.userHuiButtonPairs[61], (MappingRules::FnPair { 28, 71 })) << "the last button function, \"Compare\"";
    EXPECT_EQ (tables.userHuiFunctions[86], 12);
    // Control 2 is absent, so it keeps the function from MappingRules::HuiBtnMappIndex0.
    EXPECT_EQ (tables.userHuiFunctions[1], MappingRules::HuiBtnMappIndex0[1]) << "a missing control keeps its factory function";

    // The shown map follows the loaded functions.
    MappingRules::regenerateMap (tables, model->getCurrentMap(), SurfacePage());
    EXPECT_EQ ((int) model->getCurrentMap().getControlById (87)[Tags::v1], 64);
    EXPECT_EQ ((int) model->getCurrentMap().getControlById (62)[Tags::v1], 28);
}

TEST (ModelFiles, ZoomDirectionFunctionsSurviveASaveWhileTheJogWheelIsShown)
{
    // Controls 68..71 store their function in "value" only while their jog halves are
    // shown; their pair always names it, so the function survives a round trip.
    FreshModel model;
    auto& tables = model->getWorkingTables();
    vexa::test::TemporaryFolder folder;
    const auto file = folder.file ("zoom.vexa");

    model->setCurrentMode (CtMode (4));
    // Index 67 is control 68; its function and its pair are set together so that the pair names
    // the function.
    tables.userHuiFunctions[67] = 57;
    tables.userHuiButtonPairs[67] = { 9, 65 };
    MappingRules::regenerateMap (tables, model->getCurrentMap(), SurfacePage());   // no zoom/direction button active
    // With no zoom or direction button active, control 68's value is written as 0, so only its
    // pair carries function 57 into the file.
    ASSERT_EQ ((int) model->getCurrentMap().getControlById (68)[Tags::value], 0);
    ASSERT_TRUE (model->saveCurrentMapping (file).wasOk());

    // setFactoryValues puts index 67 back to function 77, so reading 57 after the open can only
    // come from the file.
    CtMap (CtMode (4)).setFactoryValues (tables);   // back to the factory functions
    ASSERT_EQ (tables.userHuiFunctions[67], 77);
    ASSERT_TRUE (model->openFile (file).wasOk());

    EXPECT_EQ (tables.userHuiFunctions[67], 57);
    EXPECT_EQ (tables.userHuiButtonPairs[67], (MappingRules::FnPair { 9, 65 }));
    EXPECT_EQ (tables.userHuiFunctions[68], 81) << "control 69 keeps \"Down\"";
}

// Opening a fixed-mode map (Logic) takes the tree as it is and writes nothing into the working
// tables. The marker 33 set before the open must survive it.
TEST (ModelFiles, LoadingAFixedModeMapReplacesOnlyTheTree)
{
    FreshModel model;
    auto& tables = model->getWorkingTables();
    vexa::test::TemporaryFolder folder;
    const auto file = folder.file ("logic.vexa");
    writeText (file, "<map mode=\"logic\" name=\"Logic Pro\" protocol=\"0\"><controls><control id=\"1\" value=\"9\"/></controls></map>");
    tables.logicProRows[0][2] = 33;

    ASSERT_TRUE (model->openFile (file).wasOk());

    EXPECT_EQ (model->getCurrentMode().getType(), 1);
    EXPECT_EQ (model->getModes().getChild (1)[Tags::name].toString(), "Logic Pro");
    EXPECT_EQ (model->getCurrentMap().getState().getChildWithName (Tags::controls).getNumChildren(), 1) << "taken as it is";
    EXPECT_EQ (tables.logicProRows[0][2], 33);
    // The file has no mck attribute, so the loaded map has reference type 0.
    EXPECT_EQ (model->getCurrentReference().getType(), 0);
}

// A file is refused unless it parses as XML with a map root whose mode text exactly matches a
// known mode; padded or capitalised text does not match. A refusal returns "Could not load mapping
// data" and changes nothing.
TEST (ModelFiles, DocumentsThatAreNotAMapOfAKnownModeAreRefused)
{
    FreshModel model;
    auto& tables = model->getWorkingTables();
    vexa::test::TemporaryFolder folder;
    model->setCurrentMode (CtMode (3));

    const std::pair<const char*, juce::String> files[] = {
        { "not XML",          "this is not a mapping" },
        { "empty",            "" },
        { "other root",       "<modes current=\"mackie\"><map mode=\"mackie\"/></modes>" },
        { "no mode",          "<map name=\"Mackie\"><controls/></map>" },
        { "blank mode",       "<map mode=\"\"><controls/></map>" },
        { "padded mode",      "<map mode=\" logic \"><controls/></map>" },
        { "capitalised mode", "<map mode=\"Logic\"><controls/></map>" },
        { "unknown mode",     "<map mode=\"cubase\"><controls/></map>" },
    };

    for (const auto& [what, text] : files)
    {
        SCOPED_TRACE (what);
        const auto file = folder.file ("bad.vexa");
        writeText (file, text);
        const auto document = documentText (*model);
        // The marker 42 is written before each open, so any write to the tables by a refused file
        // would show in the check after it.
        tables.userMcpRows[0][2] = 42;

        const auto result = model->openFile (file);
        EXPECT_TRUE (result.failed());
        EXPECT_EQ (result.getErrorMessage(), "Could not load mapping data");
        EXPECT_EQ (documentText (*model), document);
        EXPECT_EQ (model->getCurrentMode().getType(), 3);
        EXPECT_EQ (tables.userMcpRows[0][2], 42);
    }

    // A file that does not exist gets the same error as one that cannot be parsed.
    const auto missing = model->openFile (folder.file ("missing.vexa"));
    EXPECT_EQ (missing.getErrorMessage(), "Could not load mapping data");
    // Saving still works after all the refusals, so the current map was never cleared.
    EXPECT_TRUE (model->saveCurrentMapping (folder.file ("still.vexa")).wasOk()) << "a current map is left";
}

TEST (ModelFiles, SavingFailures)
{
    FreshModel model;
    vexa::test::TemporaryFolder folder;

    // No map carries the mode: nothing to save.
    model->setCurrentMode (CtMode (7));
    EXPECT_FALSE (model->getCurrentMap().getState().isValid());
    EXPECT_EQ (model->saveCurrentMapping (folder.file ("x.vexa")).getErrorMessage(), "Could not save current mapping to disk");
    model->setProtocol (1);   // no current map: nothing to change
    // Going back to mode 0 gives the later saves a map to write, so their failures come only from
    // the target file.
    model->setCurrentMode (CtMode (0));

    // A folder that cannot be written, not even by root: the existing file stays as it was.
   #if JUCE_LINUX
    const juce::File existing ("/proc/version");
    const auto before = existing.loadFileAsString();
    // Writing over this file fails with "Failed to write mapping file", and its content must be
    // unchanged afterwards.
    EXPECT_EQ (model->saveCurrentMapping (existing).getErrorMessage(), "Failed to write mapping file");
    EXPECT_EQ (existing.loadFileAsString(), before);
   #endif

    // Missing parent folders are not created by saving; the write fails with the same message.
    EXPECT_EQ (model->saveCurrentMapping (folder.file ("no/such/folder/x.vexa")).getErrorMessage(), "Failed to write mapping file");
}
