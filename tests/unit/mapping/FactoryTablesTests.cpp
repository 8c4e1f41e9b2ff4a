/*
 * Checks the factory tables, the working tables built from them, and the MappingRules lookups that
 * give a control's value, pair, message type and channel in a mode. Mode numbers 0 to 4 pick the
 * data: modes 0, 1 and 3 read six-byte attribute rows of their own, while modes 2 and 4 read
 * function indices into the button, knob, fader and jog lists, where each entry is a (first,
 * second) pair. Control n is row n - 1 throughout, and modes 2 and 4 take their channel from
 * mackieRows. Lookups outside any table are checked at the end to give 0 or null.
 */
#include <gtest/gtest.h>

#include <set>

#include "mapping/WorkingTables.h"

// Expected numbers and names are copied by hand from the device's factory lists.

namespace
{
    /** Gives every test working tables of its own in their factory state, and an idle surface. */
    class FactoryTables : public ::testing::Test
    {
    protected:
        // The fixture is built anew for each test, so edits one test makes to these tables never
        // reach another.
        WorkingTables tables = WorkingTables::factory();

        /** The surface's page the values are asked on; the first page until a test turns it. */
        SurfacePage page;
    };

    // Copies a row's six bytes into a vector, and a pair into a std::pair, so EXPECT_EQ can
    // compare them with brace lists and print both sides on failure.
    std::vector<int> bytes (const MappingRules::AttrRow& row)   { return { row[0], row[1], row[2], row[3], row[4], row[5] }; }
    std::pair<int, int> pair (const MappingRules::FnPair& p)    { return { p[0], p[1] }; }
}

TEST_F (FactoryTables, FactoryRowsOfEachClassOfControl)
{
    // Row layout by example: the first byte is the high nibble of the second (9 with 0x90, 11 with
    // 0xB0, 14 with 0xE0), the third is data 1, and the fourth is 127 for note rows, 64 for the
    // controller rows 76 to 85 and 0 for the fader.
    struct Case { int id; std::vector<int> row; };
    const Case cases[] = {
        {  1, {  9, 0x90,  50, 127, 0, 0 } },
        {  4, {  9, 0x90,  76, 127, 0, 0 } },
        { 20, {  9, 0x90,  87, 127, 0, 0 } },
        { 33, {  9, 0x90,  54, 127, 0, 0 } },
        { 45, {  9, 0x90,  16, 127, 0, 0 } },
        { 47, {  9, 0x90,   0, 127, 0, 0 } },
        { 54, {  9, 0x90, 100, 127, 0, 0 } },
        { 61, {  9, 0x90, 104, 127, 0, 0 } },
        { 63, {  9, 0x90,  32, 127, 0, 0 } },
        { 67, {  9, 0x90, 101, 127, 0, 0 } },
        { 68, {  9, 0x90,  96, 127, 0, 0 } },   // jog-wheel zoom/direction entries send notes
        { 71, {  9, 0x90,  99, 127, 0, 0 } },
        { 75, {  9, 0x90,  39, 127, 0, 0 } },
        { 76, { 11, 0xB0,  16,  64, 0, 0 } },
        { 77, { 11, 0xB0,  16,  64, 0, 0 } },
        { 84, { 11, 0xB0,  23,  64, 0, 0 } },
        { 85, { 11, 0xB0,  60,  64, 0, 0 } },
        { 86, {  9, 0x90, 104, 127, 0, 0 } },
        { 87, { 14, 0xE0,   0,   0, 0, 0 } },
        { 88, {  0,    0,   0,   0, 0, 0 } },   // the spare row
    };

    // cbBnAttrs0 also has a row for control 88, the spare zero row, so it holds 88 rows.
    for (const auto& c : cases)
        EXPECT_EQ (bytes (MappingRules::cbBnAttrs0[(size_t) c.id - 1]), c.row) << "control " << c.id;

    // Data 1 across the whole note range, a spread of the list.
    const std::pair<int, int> data1[] = { { 2, 74 }, { 9, 62 }, { 17, 52 }, { 18, 84 }, { 24, 90 }, { 25, 80 }, { 29, 70 },
                                          { 40, 61 }, { 41, 48 }, { 43, 46 }, { 46, 8 }, { 48, 91 }, { 49, 93 }, { 50, 92 },
                                          { 53, 95 }, { 55, 40 }, { 60, 45 }, { 62, 32 }, { 66, 35 }, { 72, 36 }, { 80, 19 } };
    for (const auto& [id, value] : data1)
        EXPECT_EQ (MappingRules::cbBnAttrs0[(size_t) id - 1][2], value) << "control " << id;
}

TEST_F (FactoryTables, WorkingCopiesAreFactoryRowsAndLogicRenamesThreeKeys)
{
    // All 88 rows, the spare one included, start equal to the factory rows in the working copies.
    for (int row = 0; row < 88; ++row)
    {
        EXPECT_EQ (tables.mackieRows[(size_t) row], MappingRules::cbBnAttrs0[(size_t) row]) << row;
        EXPECT_EQ (tables.userMcpRows[(size_t) row], MappingRules::cbBnAttrs0[(size_t) row]) << row;

        // Rows 3, 5 and 6 are controls 4, 6 and 7, checked separately below.
        if (row != 3 && row != 5 && row != 6)
            EXPECT_EQ (tables.logicProRows[(size_t) row], MappingRules::cbBnAttrs0[(size_t) row]) << row;
    }

    // Controls 4, 6 and 7: Touch, Latch and Trim in Logic against 76, 77, 78 elsewhere.
    EXPECT_EQ (bytes (tables.logicProRows[3]), (std::vector<int> { 9, 0x90, 77, 127, 0, 0 }));
    // The three data-1 values rotate: 76, 77, 78 in mackieRows become 77, 78, 76 in logicProRows.
    EXPECT_EQ (tables.logicProRows[5][2], 78);
    EXPECT_EQ (tables.logicProRows[6][2], 76);
    EXPECT_EQ (tables.mackieRows[5][2], 77);
    EXPECT_EQ (tables.userMcpRows[6][2], 78);

    // Pro Tools and User Define HUI read their channels from Mackie's table.
    EXPECT_EQ (tables.tableForMode (0), &tables.mackieRows);
    // Modes 2 and 4 get the same pointer as mode 0, so an edit to mackieRows changes what they
    // read too, as a later channel check shows.
    EXPECT_EQ (tables.tableForMode (1), &tables.logicProRows);
    EXPECT_EQ (tables.tableForMode (2), &tables.mackieRows);
    EXPECT_EQ (tables.tableForMode (3), &tables.userMcpRows);
    EXPECT_EQ (tables.tableForMode (4), &tables.mackieRows);
}

TEST_F (FactoryTables, HuiFunctionListsHoldTheirNamesAndPairs)
{
    struct Case { int index; const char* name; int first, second; };
    const Case buttons[] = {
        {   0, "",               29, 71 }, {   1, "Touch.1",     0, 64 }, {   2, "Mute.1",  0, 66 },
        {   3, "Solo.1",          0, 67 }, {   4, "Mon.1",       0, 68 }, {   5, "Sel.1",   0, 70 },
        {   6, "Rec.1",           0, 71 }, {   7, "Touch.2",     1, 64 }, {  22, "Mon.4",   3, 68 },
        {  43, "Touch.8",         7, 64 }, {  48, "Rec.8",       7, 71 }, {  49, "Ctrl",    8, 64 },
        {  51, "Option /All?",    8, 66 }, {  55, "Save",        8, 71 }, {  57, "Edit",    9, 65 },
        {  60, "Alt View",        9, 69 }, {  64, "8>>",        10, 67 }, {  72, "Send A", 11, 71 },
        {  76, "Flip",           12, 67 }, {  77, "Up",         13, 64 }, {  82, "Scrub",  13, 69 },
        {  83, "Rewind",         14, 65 }, {  92, "Q Punch",    15, 68 }, {  93, "Pre",    16, 65 },
        {  97, "Enter",          20, 64 }, {  98, "Trim",       24, 64 }, { 100, "Read /Off", 24, 66 },
        { 104, "Trim",           24, 71 }, { 105, "Auto",       25, 66 }, { 111, "Esc/ Cancel", 27, 71 },
        { 112, "Plug-in Assign", 28, 65 }, { 114, "Compare",    28, 71 },
    };

    for (const auto& c : buttons)
    {
        // Names are compared as C strings; index 0 has an empty name but still a pair, (29, 71).
        EXPECT_STREQ (MappingRules::HuiBtnFuncs0[(size_t) c.index].data(), c.name) << c.index;
        EXPECT_EQ (pair (MappingRules::HuiBnVaPairs0[(size_t) c.index]), std::make_pair (c.first, c.second)) << c.index;
    }

    // The fader list holds volumes, with first value 32 and second 0 to 8, then pans, with first
    // 64 and second 0 to 7; index 17 has no name.
    const Case faders[] = {
        { 0, "Vol.1", 32, 0 }, { 7, "Vol.8", 32, 7 }, { 8, "Vol.M", 32, 8 }, { 9, "Pan.1", 64, 0 },
        { 12, "Pan.4", 64, 3 }, { 16, "Pan.8", 64, 7 }, { 17, "", 64, 8 },
    };

    for (const auto& c : faders)
    {
        EXPECT_STREQ (MappingRules::HuiFdknFuncs0[(size_t) c.index].data(), c.name) << c.index;
        EXPECT_EQ (pair (MappingRules::HuiFdknVaPairs0[(size_t) c.index]), std::make_pair (c.first, c.second)) << c.index;
    }

    // The eight knob entries carry the same pairs as fader entries 9 to 16.
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ (juce::String (MappingRules::HuiKnFuncs0[(size_t) k].data()), "Pan." + juce::String (k + 1));
        EXPECT_EQ (pair (MappingRules::HuiKnVaPairs0[(size_t) k]), std::make_pair (64, k));
    }

    EXPECT_STREQ (MappingRules::HuiJogFuncs0[0].data(), "Tape Trspt");
    EXPECT_EQ (pair (MappingRules::HuiJogVaPairs0[0]), std::make_pair (13, 64));
}

TEST_F (FactoryTables, ButtonAndFaderFunctionsAreTellApartByTheirPairs)
{
    // The upload and the label rules find a function from its pair, so no two may share one.
    std::set<std::pair<int, int>> buttonPairs, faderPairs;
    // The sets keep only distinct pairs, so their sizes count how many different pairs each list
    // has.
    for (const auto& p : MappingRules::HuiBnVaPairs0)   buttonPairs.insert (pair (p));
    for (const auto& p : MappingRules::HuiFdknVaPairs0) faderPairs.insert (pair (p));

    EXPECT_EQ (buttonPairs.size(), 115u);
    EXPECT_EQ (faderPairs.size(), 18u);
}

TEST_F (FactoryTables, FactoryHuiFunctionOfEachControl)
{
    // Each pair is a control id and its factory function index: control 1 has 57, which is "Edit"
    // in the button list, and control 68 has 77, "Up". Knobs, jog and fader hold indices into
    // their own lists, so control 87's 0 is "Vol.1".
    const std::pair<int, int> functions[] = {
        { 1, 57 }, { 4, 109 }, { 8, 106 }, { 16, 74 }, { 22, 112 }, { 23, 114 }, { 35, 111 }, { 37, 50 },
        { 45, 2 }, { 47, 6 }, { 54, 79 }, { 55, 67 }, { 56, 67 }, { 61, 1 }, { 63, 4 }, { 66, 22 },
        { 67, 82 }, { 68, 77 }, { 71, 78 }, { 75, 46 }, { 76, 0 }, { 78, 1 }, { 84, 7 }, { 85, 0 }, { 86, 1 }, { 87, 0 },
    };

    for (const auto& [id, function] : functions)
    {
        EXPECT_EQ (MappingRules::HuiBtnMappIndex0[(size_t) id - 1], function) << "control " << id;
        EXPECT_EQ (MappingRules::protoolsButtonDefaults[(size_t) id - 1], function) << "control " << id;
    }

    // The first 87 rows of both tables agree; past that, HuiBtnMappIndex0 row 87 and
    // protoolsButtonDefaults rows 87 to 95 are zero.
    for (int row = 0; row < 87; ++row)
        EXPECT_EQ (MappingRules::protoolsButtonDefaults[(size_t) row], MappingRules::HuiBtnMappIndex0[(size_t) row]) << row;

    EXPECT_EQ (MappingRules::HuiBtnMappIndex0[87], 0);
    for (size_t row = 87; row < 96; ++row)
        EXPECT_EQ (MappingRules::protoolsButtonDefaults[row], 0) << row;
}

TEST_F (FactoryTables, UserDefineHuiTablesStartFromTheFactoryFunctions)
{
    for (size_t row = 0; row < 87; ++row)
        EXPECT_EQ (tables.userHuiFunctions[row], MappingRules::HuiBtnMappIndex0[row]) << row;

    // A button pair is the pair of the control's function: control 1 has function 57, whose pair
    // in the button list is (9, 65).
    EXPECT_EQ (pair (tables.userHuiButtonPairs[0]), std::make_pair (9, 65));    // control 1: "Edit"
    EXPECT_EQ (pair (tables.userHuiButtonPairs[67]), std::make_pair (13, 64));  // control 68: "Up"
    EXPECT_EQ (pair (tables.userHuiButtonPairs[60]), std::make_pair (0, 64));   // control 61: "Touch.1"
    EXPECT_EQ (pair (tables.userHuiButtonPairs[87]), std::make_pair (0, 0));

    for (int k = 0; k < 8; ++k)
        EXPECT_EQ (pair (tables.userHuiKnobPairs[(size_t) k]), std::make_pair (64, k));

    // Fader pairs 0 to 8 start as the volume pairs and 9 to 16 as zero.
    EXPECT_EQ (pair (tables.userHuiFaderPairs[0]), std::make_pair (32, 0));
    EXPECT_EQ (pair (tables.userHuiFaderPairs[8]), std::make_pair (32, 8));
    for (size_t l = 9; l < 17; ++l)
        EXPECT_EQ (pair (tables.userHuiFaderPairs[l]), std::make_pair (0, 0)) << l;

    EXPECT_EQ (pair (tables.userHuiJogPairs[0]), std::make_pair (13, 64));
    EXPECT_EQ (pair (tables.userHuiJogPairs[1]), std::make_pair (13, 64));
    EXPECT_EQ (pair (tables.userHuiJogPairs[2]), std::make_pair (0, 0));

    EXPECT_EQ (MappingRules::HuiFadMappIndex, (std::array<int, 12> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0 }));
}

TEST_F (FactoryTables, RestoringAFamilyUndoesItsEditsOnly)
{
    // One edit to each family, then each family is restored in turn to show the other keeps its
    // edit.
    tables.mackieRows[0][2] = 99;
    tables.userMcpRows[10][1] = 0x95;
    tables.userHuiFunctions[0] = 3;
    tables.userHuiButtonPairs[0] = { 1, 1 };

    // restoreMcpRows brings back both mackieRows and userMcpRows, leaving the HUI tables as they
    // are.
    tables.restoreMcpRows();
    EXPECT_EQ (tables.mackieRows[0][2], 50);
    EXPECT_EQ (tables.userMcpRows[10][1], 0x90);
    EXPECT_EQ (tables.userHuiFunctions[0], 3) << "the HUI family is not touched by the MCP restore";

    tables.mackieRows[0][2] = 99;
    tables.restoreUserHuiTables();
    EXPECT_EQ (tables.userHuiFunctions[0], 57);
    EXPECT_EQ (pair (tables.userHuiButtonPairs[0]), std::make_pair (9, 65));
    EXPECT_EQ (tables.mackieRows[0][2], 99) << "nor the MCP family by the HUI restore";
}

TEST_F (FactoryTables, FactoryValuesInTheMackieProtocolModes)
{
    // In modes 0, 1 and 3 the factory value is data 1 of the control's row in that mode's table:
    // control 1 gives 50, and control 4 gives 77 in mode 1 against 76 in modes 0 and 3.
    EXPECT_EQ (MappingRules::factoryValue (tables, 0, 47, page), 0);
    EXPECT_EQ (MappingRules::factoryValue (tables, 0, 1, page), 50);
    EXPECT_EQ (MappingRules::factoryValue (tables, 1, 4, page), 77);
    EXPECT_EQ (MappingRules::factoryValue (tables, 0, 4, page), 76);
    EXPECT_EQ (MappingRules::factoryValue (tables, 3, 4, page), 76);

    // value1/value2 repeat the message number, for knobs and the fader too.
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 0, 1, 1), 50);
    // The last argument picks value 1 or 2, and both give the same data 1 here; an argument of 3
    // gives 0, as checked at the end.
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 1, 6, 2), 78);
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 0, 84, 1), 23);
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 3, 85, 2), 60);
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 0, 87, 1), 0);

    // getMsgType returns the row's first byte, and getChan the low nibble of its second byte plus
    // one, so 0x90 gives channel 1.
    EXPECT_EQ (MappingRules::getMsgType (tables, 0, 87), 14);
    EXPECT_EQ (MappingRules::getMsgType (tables, 0, 76), 11);
    EXPECT_EQ (MappingRules::getMsgType (tables, 1, 1), 9);
    EXPECT_EQ (MappingRules::getChan (tables, 0, 1), 1);
}

TEST_F (FactoryTables, FactoryValuesInProTools)
{
    // In mode 2 the factory value is the function index, 57 for control 1, and values 1 and 2 are
    // that function's pair, (9, 65).
    EXPECT_EQ (MappingRules::factoryValue (tables, 2, 1, page), 57);
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 2, 1, 1), 9);     // "Edit"
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 2, 1, 2), 65);
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 2, 68, 1), 13);   // "Up", from the button list
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 2, 68, 2), 64);
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 2, 85, 1), 13);   // the jog function
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 2, 85, 2), 64);
    // Control 87 holds fader function 0, "Vol.1" with pair (32, 0); control 80 resolves to (64,
    // 3), the pair of "Pan.4" at index 3 of the knob list.
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 2, 87, 1), 32);   // "Vol.1"
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 2, 87, 2), 0);
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 2, 80, 1), 64);   // knob 80: "Pan.4"
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 2, 80, 2), 3);
    EXPECT_EQ (MappingRules::factoryValue (tables, 2, 87, page), 0);
    EXPECT_EQ (MappingRules::factoryValue (tables, 2, 86, page), 1);

    // Modes 2 and 4 report type 11 even for the fader, whose row holds 14 in mode 0.
    EXPECT_EQ (MappingRules::getMsgType (tables, 2, 1), 11);
    EXPECT_EQ (MappingRules::getMsgType (tables, 4, 87), 11);
    EXPECT_EQ (MappingRules::getChan (tables, 2, 76), 1);

    // The HUI modes take their channel from Mackie's working rows.
    tables.mackieRows[75][1] = 0xB2;
    // 0xB2 has low nibble 2, so modes 2 and 4 now read channel 3; mode 1 reads logicProRows and
    // stays at channel 1.
    EXPECT_EQ (MappingRules::getChan (tables, 2, 76), 3);
    EXPECT_EQ (MappingRules::getChan (tables, 4, 76), 3);
    EXPECT_EQ (MappingRules::getChan (tables, 1, 76), 1);
}

TEST_F (FactoryTables, FactoryValuesInUserDefineHuiFollowTheWorkingFunctions)
{
    // Mode 4 reads userHuiFunctions, so editing row 60 changes its value and pair, while mode 2
    // keeps the factory function.
    EXPECT_EQ (MappingRules::factoryValue (tables, 4, 61, page), 1);   // "Touch.1"

    tables.userHuiFunctions[60] = 57;              // the user picks "Edit" for control 61
    EXPECT_EQ (MappingRules::factoryValue (tables, 4, 61, page), 57);
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 4, 61, 1), 9);
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 4, 61, 2), 65);
    EXPECT_EQ (MappingRules::factoryValue (tables, 2, 61, page), 1) << "Pro Tools keeps its factory function";

    // Knobs and the fader store their function index.
    EXPECT_EQ (MappingRules::factoryValue (tables, 4, 78, page), 1);
    // Index 12 of the fader list is "Pan.4", which gives the pair (64, 3) below.
    EXPECT_EQ (MappingRules::factoryValue (tables, 4, 87, page), 0);
    tables.userHuiFunctions[86] = 12;
    EXPECT_EQ (MappingRules::factoryValue (tables, 4, 87, page), 12);
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 4, 87, 1), 64);   // "Pan.4"
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 4, 87, 2), 3);
}

TEST_F (FactoryTables, JogWheelValueInUserDefineHuiDependsOnTheZoomDirectionButtons)
{
    // With a default page, jog control 85 and zoom button 68 both read 0.
    EXPECT_EQ (MappingRules::factoryValue (tables, 4, 85, page), 0);
    EXPECT_EQ (MappingRules::factoryValue (tables, 4, 68, page), 0);

    // With zoomDirection at 2 they read 77, the button-list index of the jog pair, and control 71
    // reads 78.
    page.zoomDirection = 2;
    EXPECT_EQ (MappingRules::factoryValue (tables, 4, 85, page), 77) << "the jog pair (13, 64) is the button function \"Up\"";
    EXPECT_EQ (MappingRules::factoryValue (tables, 4, 68, page), 77);
    EXPECT_EQ (MappingRules::factoryValue (tables, 4, 71, page), 78);
}

TEST_F (FactoryTables, FunctionIndexOfAPair)
{
    // The first argument is a kind (0 button, 1 knob, 2 jog, 3 fader). Jog pairs are looked up in
    // the button list, so (13, 64) gives 77, and (0, 0) matches nothing and gives -1.
    EXPECT_EQ (MappingRules::huiFunctionIndexOfPair (1, 99, 3), 3) << "knobs compare the channel only";
    EXPECT_EQ (MappingRules::huiFunctionIndexOfPair (0, 0, 0), -1);
    EXPECT_EQ (MappingRules::huiFunctionIndexOfPair (0, 9, 65), 57);
    EXPECT_EQ (MappingRules::huiFunctionIndexOfPair (2, 13, 64), 77);
    EXPECT_EQ (MappingRules::huiFunctionIndexOfPair (3, 64, 3), 12);
    EXPECT_EQ (MappingRules::huiFunctionIndexOfPair (7, 32, 8), 8) << "any other kind searches the fader list";
    EXPECT_EQ (MappingRules::huiFunctionIndexOfPair (3, 64 + 256, 3), -1) << "numbers are not folded to a byte";
}

TEST_F (FactoryTables, MessageTypeSlugsAndSelections)
{
    // Selections 0 to 3 give type bytes 9, 11, 14 and 0, and typeSlugOf maps each byte back to its
    // slug; other inputs give 0 or empty text.
    const std::tuple<int, int, const char*> types[] = { { 0, 9, "note" }, { 1, 11, "cc" }, { 2, 14, "pitch" }, { 3, 0, "null" } };
    for (const auto& [sel, type, slug] : types)
    {
        EXPECT_EQ (MappingRules::typeByteOfChoice (sel), type);
        EXPECT_EQ (MappingRules::typeSlugOf (type), slug);
    }

    EXPECT_EQ (MappingRules::typeSlugOf (7), "");
    EXPECT_EQ (MappingRules::typeByteOfChoice (4), 0);
    EXPECT_EQ (MappingRules::typeByteOfChoice (-1), 0);
}

TEST_F (FactoryTables, SelectionValuesOfKnobsAndFader)
{
    // Arguments are mode, kind and selection: a button gives the selection itself, a knob 16 plus
    // the selection (7 gives 23), and a fader 0 for 7, 16 for 8 and 23 for 15. A jog entry in mode
    // 1 with selection 3 gives 77, data 1 of logicProRows[3]; kind 5 gives 0.
    EXPECT_EQ (MappingRules::getValue (tables, 0, 0, 42), 42);
    EXPECT_EQ (MappingRules::getValue (tables, 0, 1, 0), 16);
    EXPECT_EQ (MappingRules::getValue (tables, 0, 1, 7), 23);
    EXPECT_EQ (MappingRules::getValue (tables, 0, 3, 7), 0);
    EXPECT_EQ (MappingRules::getValue (tables, 0, 3, 8), 16);
    EXPECT_EQ (MappingRules::getValue (tables, 0, 3, 15), 23);
    EXPECT_EQ (MappingRules::getValue (tables, 1, 2, 3), 77) << "a jog entry reads data 1 of the row, Logic's here";
    EXPECT_EQ (MappingRules::getValue (tables, 0, 5, 3), 0);
}

TEST_F (FactoryTables, IndicesOutsideTheTablesReadAsZero)
{
    // Rows past the table, unknown modes, pairs of functions that do not exist.
    EXPECT_EQ (MappingRules::editedMessageNumber (tables, 0, 88), 0);
    // Rows 88 and -1, knob selection 8, fader selections 16 and -1, control ids 0 and 89, and mode
    // 9 all give 0, while getChan for mode -1 gives channel 1.
    EXPECT_EQ (MappingRules::editedMessageNumber (tables, 1, -1), 0);
    EXPECT_EQ (MappingRules::getKnobValue (0, 8), 0);
    EXPECT_EQ (MappingRules::getFaderValue (0, 16), 0);
    EXPECT_EQ (MappingRules::getFaderValue (0, -1), 0);
    EXPECT_EQ (MappingRules::getMsgType (tables, 0, 0), 0);
    EXPECT_EQ (MappingRules::getMsgType (tables, 0, 89), 0);
    EXPECT_EQ (MappingRules::getMsgType (tables, 9, 1), 0);
    EXPECT_EQ (MappingRules::getChan (tables, -1, 1), 1);
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 0, 1, 3), 0);
    EXPECT_EQ (MappingRules::factoryValue (tables, 2, 200, page), 0);
    EXPECT_EQ (MappingRules::factoryValue (tables, 4, 0, page), 0) << "a row outside the table reads as function 0";

    tables.userHuiFunctions[0] = 500;   // as a loaded file may leave it
    // A function index outside the lists, whether too large or negative, gives a zero pair.
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 4, 1, 1), 0);
    tables.userHuiFunctions[77] = -3;
    EXPECT_EQ (MappingRules::factoryV1V2 (tables, 4, 78, 2), 0);

    // tableForMode answers only modes 0 to 4; rowOf takes a control id and returns row id - 1, or
    // null for 89.
    EXPECT_EQ (tables.tableForMode (5), nullptr);
    EXPECT_EQ (MappingRules::rowOf (tables.mackieRows, 89), nullptr);
    EXPECT_EQ (MappingRules::rowOf (tables.mackieRows, 1), &tables.mackieRows[0]);
}
