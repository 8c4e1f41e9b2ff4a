/*
 * Tests the rules the editor uses to show and store a control's value. These cover how a message
 * type maps to a list choice, how many choices a control has, how a choice turns into the stored
 * value and back, and what text each choice shows. Modes are 0 Mackie, 1 Logic Pro, 2 Pro Tools, 3
 * User Define MCP and 4 User Define HUI; as the cases show, kinds are 0 buttons, 1 knobs, 2 jog
 * entries and 3 the fader. The HUI modes work through function lists and number pairs, the others
 * through working rows and note names.
 */
#include <gtest/gtest.h>

#include "mapping/WorkingTables.h"
#include "ModelSupport.h"

// Expected choices and texts are taken by hand from the editor's rules and name lists.

namespace
{
    /** An idle surface and working tables of its own in their factory state for each test. */
    class ValueRules : public ::testing::Test
    {
    protected:
        /** The surface's page the rules are asked on; the first page until a test turns it. */
        SurfacePage page;

        // Own copy of the factory tables, so a test may change cells without affecting other
        // tests.
        WorkingTables tables = WorkingTables::factory();
    };
}

TEST_F (ValueRules, MessageTypeSelectionsAndFixedLists)
{
    // Each choice stands for the upper four bits of a MIDI status byte: 9 note on, 11 control
    // change, 14 pitch bend, and 0 for no message.
    EXPECT_EQ (MappingRules::typeBytesOfChoices, (std::array<int, 4> { 9, 11, 14, 0 }));
    EXPECT_STREQ (MappingRules::messageTypeChoices[0].data(), "Note");
    EXPECT_STREQ (MappingRules::messageTypeChoices[1].data(), "CC");
    EXPECT_STREQ (MappingRules::messageTypeChoices[2].data(), "PitchBend");
    EXPECT_STREQ (MappingRules::messageTypeChoices[3].data(), "null");
    EXPECT_STREQ (MappingRules::directionChoices[0].data(), "default");
    EXPECT_STREQ (MappingRules::directionChoices[1].data(), "inverted");
    EXPECT_STREQ (MappingRules::triggerModes[0].data(), "Trigger");
    EXPECT_STREQ (MappingRules::triggerModes[1].data(), "Toggle");

    // choiceOfTypeByte inverts the list and falls back to choice 0 (Note) for anything not in it,
    // including the full status byte 144.
    const std::pair<int, int> selections[] = { { 9, 0 }, { 11, 1 }, { 14, 2 }, { 0, 3 }, { 5, 0 }, { -1, 0 }, { 144, 0 } };
    for (const auto& [type, selection] : selections)
        EXPECT_EQ (MappingRules::choiceOfTypeByte (type), selection) << "type " << type;
}

TEST_F (ValueRules, NumberOfChoicesByModeAndKind)
{
    struct Case { int mode, kind, zoom, count; };
    // Modes 0, 1 and 3 offer 128 choices for every kind, even 9. Pro Tools and User Define HUI
    // offer 115 button, 8 knob and 18 fader functions, and none for an unknown kind; a jog has one
    // choice on the first zoom direction and the 115 button functions on any other.
    const Case cases[] = {
        { 0, 0, 0, 128 }, { 1, 3, 0, 128 }, { 3, 1, 0, 128 }, { 3, 2, 0, 128 }, { 0, 9, 0, 128 },
        { 2, 0, 0, 115 }, { 4, 1, 0, 8 },   { 2, 3, 0, 18 },  { 2, 7, 0, 0 },   { 4, -1, 0, 0 },
        { 4, 2, 0, 1 },   { 4, 2, 1, 115 }, { 2, 2, 4, 115 }, { 2, 1, 4, 8 },
    };

    for (const auto& c : cases)
    {
        page.zoomDirection = c.zoom;
        EXPECT_EQ (MappingRules::choiceCount (c.mode, c.kind, page), c.count) << "mode " << c.mode << " kind " << c.kind << " zoom " << c.zoom;
    }
}

TEST_F (ValueRules, ChoicesAndTheValuesTheyStore)
{
    // HUI modes and Mackie-protocol buttons store the choice itself.
    EXPECT_EQ (MappingRules::valueOfChoice (tables, 2, 3, 17), 17);
    EXPECT_EQ (MappingRules::valueOfChoice (tables, 0, 0, 100), 100);

    // Mackie-protocol knobs, jog entries and fader store data 1 of the working row.
    EXPECT_EQ (MappingRules::valueOfChoice (tables, 0, 1, 0), 50);
    // Choice 3 of a Logic jog is control 4's Logic row, with data 1 of 77; choice 86 of the User
    // Define fader is the pitch-bend row, with data 1 of 0.
    EXPECT_EQ (MappingRules::valueOfChoice (tables, 1, 2, 3), 77);
    EXPECT_EQ (MappingRules::valueOfChoice (tables, 3, 3, 86), 0);
    EXPECT_EQ (MappingRules::valueOfChoice (tables, 0, 1, 88), 0) << "choices past the table's rows read as 0";
    EXPECT_EQ (MappingRules::valueOfChoice (tables, 0, 1, 127), 0);
    EXPECT_EQ (MappingRules::valueOfChoice (tables, 0, 6, 5), 0);

    struct Case { int mode, kind, value, selection; };
    // choiceOfValue goes the other way. In the HUI modes, and for Mackie-protocol buttons, the
    // value itself is the choice when it lies inside the list, else -1; on the first zoom
    // direction only 0 lies inside a HUI jog's list.
    const Case cases[] = {
        { 2, 3, 17, 17 }, { 2, 3, 18, -1 }, { 2, 0, 114, 114 }, { 2, 1, 8, -1 }, { 2, 0, -1, -1 },
        { 0, 0, 0, 0 },   { 0, 0, 127, 127 }, { 0, 0, 128, -1 }, { 4, 2, 0, 0 }, { 4, 2, 1, -1 },
        { 0, 1, 16, 44 },   // the first row with data 1 = 16 is control 45's
        { 0, 3, 0, 46 },    // control 47 carries note 0
        { 1, 2, 77, 3 },    // Logic's row of control 4
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (MappingRules::choiceOfValue (tables, c.mode, c.kind, c.value, page), c.selection) << "mode " << c.mode << " kind " << c.kind << " value " << c.value;
    }
}

TEST_F (ValueRules, TextsOfTheChoices)
{
    struct Case { int mode, kind, i, type; const char* text; };
    // In the Mackie-protocol modes a note shows its name, two spaces and the mode's function name,
    // so 50 gives " D(3)" + "  " + "Flip", and an empty function name keeps the spaces ("C#(5)
    // "). A control change shows the controller name, and pitch bend and no message show "---".
    const Case cases[] = {
        { 0, 0,  50,  9, " D(3)  Flip" },
        { 1, 0,  50,  9, " D(3)  Flip" },
        { 1, 0,  77,  9, " F(5)  Touch" },
        { 3, 2,  60,  9, " C(4)  F7" },
        { 0, 1,  16,  9, " E(0)  Mute.1" },   // a knob set to note lists note names
        { 0, 0,  73,  9, "C#(5)  " },
        { 0, 1,  16, 11, "Pan.1" },
        { 0, 0,   3, 11, "--" },
        { 0, 3,   5, 14, "---" },
        { 0, 0,  60,  0, "---" },             // no message
        { 0, 0,  60, 99, " C(4)  F7" },       // an unknown type reads as note
        { 0, 4,   0,  9, "(err)" },
        { 0, -1,  0, 11, "(err)" },
        { 4, 0,  57, 11, "Edit" },
        { 2, 1,   3,  9, "Pan.4" },            // the HUI modes ignore the type
        { 2, 3,   8, 11, "Vol.M" },
        { 2, 3,  17, 11, "" },
        // Choices outside the lists have no text.
        { 0, 0, 128,  9, "" },
        { 0, 0,  -1,  9, "" },
        { 0, 1, 128, 11, "" },
        { 2, 0, 115, 11, "" },
        { 2, 3,  -1, 11, "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MappingRules::choiceText (c.mode, c.kind, c.i, c.type, page), c.text)
            << "mode " << c.mode << " kind " << c.kind << " choice " << c.i << " type " << c.type;
}

TEST_F (ValueRules, HuiFunctionNamesByKind)
{
    // On the first zoom direction a jog has the single function "Tape Trspt" at 0, so 77 lies
    // outside; kind 8 reads with the button names (57 is Edit).
    EXPECT_STREQ (MappingRules::userHuiFunctionName (4, 2, 0, page), "Tape Trspt");
    EXPECT_STREQ (MappingRules::userHuiFunctionName (4, 2, 77, page), "");
    EXPECT_STREQ (MappingRules::userHuiFunctionName (2, 1, 7, page), "Pan.8");
    EXPECT_STREQ (MappingRules::userHuiFunctionName (2, 3, 12, page), "Pan.4");
    EXPECT_STREQ (MappingRules::userHuiFunctionName (2, 0, 112, page), "Plug-in Assign");
    EXPECT_STREQ (MappingRules::userHuiFunctionName (2, 8, 57, page), "Edit");

    // Any other zoom direction makes the jog use the button functions.
    page.zoomDirection = 1;
    EXPECT_STREQ (MappingRules::userHuiFunctionName (4, 2, 0, page), "") << "button function 0 has no name";
    EXPECT_STREQ (MappingRules::userHuiFunctionName (4, 2, 77, page), "Up");
}

TEST_F (ValueRules, FunctionNamesOfNotesByReferenceAndByMode)
{
    // Reference ids 0 to 11 each choose a name table, with 0 giving plain note names; ids outside
    // that range, and notes past 127, give "".
    const std::tuple<int, int, const char*> byReference[] = {
        { 0, 60, " C(4)" },    { 1, 50, "Flip" },      { 2, 41, "AuxSend" },   { 3, 40, "I/O" },
        { 4, 85, "Normal" },   { 5, 45, "FX" },        { 6, 40, "Page Up" },   { 7, 75, "Snapshot" },
        { 8, 88, "OVR" },      { 9, 50, "Flip" },      { 9, 0, "Rec.1" },      { 10, 112, "Touch.M" },
        { 11, 72, "Track EQ" }, { 12, 0, "" },         { -1, 0, "" },          { 1, 128, "" },
    };

    for (const auto& [refs, note, name] : byReference)
        EXPECT_STREQ (MappingRules::noteFunctionName (CtRefs (refs), note), name) << "reference " << refs << " note " << note;

    EXPECT_STREQ (MappingRules::noteFunctionName (CtRefs::live, 0), "REC.1") << "a reference id picks the reference's table";

    // By mode, the name comes from that mode's table: Logic's 76 is Trim, and note 200 gives "".
    const std::tuple<int, int, const char*> byMode[] = {
        { 0, 0, "Rec.1" }, { 1, 76, "Trim" }, { 2, 0, "REC.1" }, { 3, 102, "Usr B" }, { 4, 40, "Page<<" }, { 0, 200, "" },
    };

    for (const auto& [mode, note, name] : byMode)
        EXPECT_STREQ (MappingRules::noteFunctionName (mode, note), name) << "mode " << mode << " note " << note;
}

TEST_F (ValueRules, KnobFaderAndKindNames)
{
    // Index 8 is past the eight knob names and 16 past the sixteen fader names, both giving "";
    // with a first argument of 3, even knob 0 has no name.
    EXPECT_STREQ (MappingRules::knobFunctionName (3, 0), "");
    EXPECT_STREQ (MappingRules::knobFunctionName (1, 7), "Pan.8");
    EXPECT_STREQ (MappingRules::knobFunctionName (2, 0), "Pan.1");
    EXPECT_STREQ (MappingRules::knobFunctionName (0, 8), "");
    EXPECT_STREQ (MappingRules::faderFunctionName (3, 8), "Pan.1");
    EXPECT_STREQ (MappingRules::faderFunctionName (0, 16), "");

    // getName picks the list by kind: kind 0 names Logic's note 77 "Touch", kind 1 the knob Pan.3,
    // kind 3 the fader Vol.1, and kind 5 nothing.
    EXPECT_STREQ (MappingRules::getName (1, 0, 77), "Touch");
    EXPECT_STREQ (MappingRules::getName (0, 2, 96), "Up");
    EXPECT_STREQ (MappingRules::getName (0, 1, 2), "Pan.3");
    EXPECT_STREQ (MappingRules::getName (1, 1, 16), "") << "Logic's knob numbers are beyond the eight knob names";
    EXPECT_STREQ (MappingRules::getName (0, 3, 0), "Vol.1");
    EXPECT_STREQ (MappingRules::getName (0, 5, 1), "");
}

TEST_F (ValueRules, FunctionIndexOfAPairNeverFails)
{
    // shownIndexOf always yields an index. A pair matching no function falls to a default: 0 for
    // buttons and jog entries, and 17 (the empty function) for the fader. Knob pairs 0,5 and 200,5
    // both give 5, while 64,9 gives 0.
    EXPECT_EQ (MappingRules::huiKnobFunctions.shownIndexOf (0, 5), 5);
    EXPECT_EQ (MappingRules::huiKnobFunctions.shownIndexOf (200, 5), 5);
    EXPECT_EQ (MappingRules::huiKnobFunctions.shownIndexOf (64, 9), 0);
    EXPECT_EQ (MappingRules::huiFaderFunctions.shownIndexOf (1, 1), 17);
    EXPECT_EQ (MappingRules::huiFaderFunctions.shownIndexOf (32, 8), 8);
    EXPECT_EQ (MappingRules::huiFaderFunctions.shownIndexOf (64, 8), 17);
    EXPECT_EQ (MappingRules::huiButtonFunctions.shownIndexOf (9, 65), 57);
    EXPECT_EQ (MappingRules::huiButtonFunctions.shownIndexOf (7, 71), 48);
    EXPECT_EQ (MappingRules::huiButtonFunctions.shownIndexOf (0, 0), 0);
    EXPECT_EQ (MappingRules::huiButtonFunctions.shownIndexOf (9, 65 + 256), 0) << "numbers are not folded to a byte";
    EXPECT_EQ (MappingRules::huiJogFunctions.shownIndexOf (13, 64), 0);
    EXPECT_EQ (MappingRules::huiJogFunctions.shownIndexOf (1, 1), 0);

    // huiFunctionOfPair picks the list by kind and returns the function's index: button pair 9,65
    // is 57, knob 64,6 is 6, fader 64,3 is 12, and kind 9 reads 32,8 as 8.
    EXPECT_EQ (MappingRules::huiFunctionOfPair (0, 9, 65, page), 57);
    EXPECT_EQ (MappingRules::huiFunctionOfPair (1, 64, 6, page), 6);
    EXPECT_EQ (MappingRules::huiFunctionOfPair (3, 64, 3, page), 12);
    EXPECT_EQ (MappingRules::huiFunctionOfPair (9, 32, 8, page), 8);
    EXPECT_EQ (MappingRules::huiFunctionOfPair (2, 13, 64, page), 0);
    // On zoom direction 4 the jog pair 13,64 is function 77, the one regeneration writes for the
    // jog entries.
    page.zoomDirection = 4;
    EXPECT_EQ (MappingRules::huiFunctionOfPair (2, 13, 64, page), 77);
}

TEST_F (ValueRules, MessageNumberFollowsTheCurrentMapsMode)
{
    vexa::test::FreshModel model;
    // This local tables shadows the fixture's, so the reads and the edit below use the model's
    // tables.
    auto& tables = model->getWorkingTables();
    // The lambda asks the model for its mode at each call, so the setCurrentMode calls below
    // change which rows are read.
    const auto number = [&] (int id) { return MappingRules::messageNumberOf (tables, model->getCurrentMode(), id); };
    EXPECT_EQ (number (1), 50);
    EXPECT_EQ (number (4), 76);

    model->setCurrentMode (CtMode (1));
    EXPECT_EQ (number (4), 77);
    model->setCurrentMode (CtMode (3));
    tables.userMcpRows[3][2] = 12;
    EXPECT_EQ (number (4), 12);
    model->setCurrentMode (CtMode (2));
    EXPECT_EQ (number (4), 76) << "Pro Tools reads Mackie's rows";

    // Ids outside 1 to 87 have no row and read 0.
    EXPECT_EQ (number (0), 0);
    EXPECT_EQ (number (89), 0);

    EXPECT_EQ (MappingRules::messageNumberOf (tables, -1, 1), 0) << "no mode, no number";
}

TEST_F (ValueRules, LabelBuildingBlocksOfEachMode)
{
    vexa::test::FreshModel model;
    auto& tables = model->getWorkingTables();

    // Mackie and User Define MCP name a note after the chosen DAW reference.
    EXPECT_STREQ (MappingRules::noteFunctionName (CtRefs (CtRefs::steinberg), 50), "Flip");
    EXPECT_STREQ (MappingRules::noteFunctionName (CtRefs (CtRefs::midiValues), 50), " D(3)");
    EXPECT_STREQ (MappingRules::noteFunctionName (CtRefs (CtRefs::steinberg), 0), "Rec.1");
    EXPECT_STREQ (MappingRules::noteFunctionName (CtRefs (CtRefs::live), 0), "REC.1");

    // Logic Pro names the working row's note.
    model->setCurrentMode (CtMode (1));
    EXPECT_STREQ (MappingRules::getName (1, MappingRules::kindForCid (4), MappingRules::messageNumberOf (tables, 1, 4)), "Touch");

    // Pro Tools names the stored function.
    const int proToolsValue = MappingRules::factoryValue (tables, 2, 1, page);
    EXPECT_EQ (MappingRules::choiceText (2, 0, MappingRules::choiceOfValue (tables, 2, 0, proToolsValue, page), 11, page), "Edit");
    EXPECT_EQ (MappingRules::choiceText (2, 0, MappingRules::choiceOfValue (tables, 2, 0, 200, page), 11, page), "") << "a value with no function has no name";

    // User Define HUI names the function whose pair the control holds.
    const auto huiName = [this, &tables] (int kind, int first, int second)
    {
        return MappingRules::choiceText (4, kind, MappingRules::choiceOfValue (tables, 4, kind, MappingRules::huiFunctionOfPair (kind, first, second, page), page), 11, page);
    };

    EXPECT_EQ (huiName (0, 9, 65), "Edit");
    EXPECT_EQ (huiName (1, 64, 2), "Pan.3");
    EXPECT_EQ (huiName (3, 64, 3), "Pan.4");
    // On the first zoom direction the jog pair 13,64 is function 0, "Tape Trspt".
    EXPECT_EQ (huiName (2, 13, 64), "Tape Trspt");
    EXPECT_EQ (huiName (3, 1, 1), "") << "no fader function has the pair: the empty function 17";
}
