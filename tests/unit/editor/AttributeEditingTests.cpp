/*
 * Drives the editor panel fixture through user actions: clicking control slots, choosing modes and
 * combo-box items, pressing keys, and saving and loading files. It then checks what the attribute
 * selectors offer, what the working tables, value-tree nodes and slot buttons hold, and which
 * bytes a connected device receives. Each test picks a mode with chooseMode and a control with
 * clickSlot first, because the selectors are filled from the selected control of the current mode.
 * In MCP modes the three boxes are message type, MIDI channel and message number; in user-defined
 * HUI mode they are first byte, second byte and named function, and picking either side refills
 * the other. Uploads go through connectDevice then sendWithKey, whose result exposes the start
 * message and one descriptor per control id.
 */
#include "EditorPanelFixture.h"
#include "editor/selectors/HuiChoices.h"

// Choices, bytes and descriptors are written out by hand from the device's mapping
// tables and its upload format; none is computed by the code under test.

using vexa::test::EditorPanel;

namespace
{
    // Builds a StringArray from literal texts so an expected list of combo-box items can be
    // compared with itemsOf in a single EXPECT_EQ.
    juce::StringArray strings (std::initializer_list<const char*> texts)
    {
        juce::StringArray result;
        for (auto* t : texts)
            result.add (t);
        return result;
    }
}

//==============================================================================
TEST_F (EditorPanel, MackieModesShowTheMessageWithoutLettingItChange)
{
    // Mackie mode shows the fader's message type but disables the box, so the stored message
    // cannot be changed here. Item texts are numbered from one while getSelectedItemIndex counts
    // from zero, so index 2 is "3) PitchBend".
    clickSlot (faderSlot);   // id 87: pitch bend, channel 1
    EXPECT_EQ (itemsOf (attributeSelectors().typeBox), strings ({ "1) Note", "2) CC", "3) PitchBend" }));
    EXPECT_EQ (attributeSelectors().typeBox.getSelectedItemIndex(), 2);
    EXPECT_FALSE (attributeSelectors().typeBox.isEnabled());

    EXPECT_EQ (attributeSelectors().channelBox.getNumItems(), 16);
    EXPECT_EQ (attributeSelectors().channelBox.getItemText (0), "1");
    EXPECT_EQ (attributeSelectors().channelBox.getItemText (15), "16");
    EXPECT_EQ (attributeSelectors().channelBox.getText(), "1");

    // 128 message numbers, named after the message type: "---" for pitch bend.
    EXPECT_EQ (attributeSelectors().functionBox.getNumItems(), 128);
    EXPECT_EQ (attributeSelectors().functionBox.getItemText (5), "5 ) ---");
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 0);
    // getValues holds one value per item, so the value list has the same length as the item list.
    EXPECT_EQ (attributeSelectors().functionBox.getValues().size(), 128);

    // Only the touch sensor may send nothing at all.
    clickSlot (touchSlot);
    // The extra "4) null" item appears for the touch sensor, and its function box selects item 104
    // whose stored value is also 104, so item index and message number coincide.
    EXPECT_EQ (itemsOf (attributeSelectors().typeBox), strings ({ "1) Note", "2) CC", "3) PitchBend", "4) null" }));
    EXPECT_EQ (attributeSelectors().typeBox.getSelectedItemIndex(), 0);
    EXPECT_EQ (attributeSelectors().functionBox.getItemText (104), "104) G#(7)  Touch.1");
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 104);
    EXPECT_EQ (attributeSelectors().functionBox.getValues()[104], 104);

    // Logic Pro: control 4 is note 77, "Touch".
    chooseMode (CtMode::logic);
    // channel1Slot + 3 is control 4; in Logic Pro mode its function box shows the fixed note and
    // stays disabled.
    clickSlot (channel1Slot + 3);
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 77);
    EXPECT_EQ (attributeSelectors().functionBox.getText(), "77)  F(5)  Touch");
    EXPECT_FALSE (attributeSelectors().functionBox.isEnabled());
}

// A user-defined MCP edit must land in three places at once: the working-table row of the control,
// its value-tree node and its slot button caption. Switching the type to CC also renames the
// function items after controllers, as item 20 shows.
TEST_F (EditorPanel, UserDefinedMcpEditReachesTableDocumentAndUpload)
{
    auto& tables = model->getWorkingTables();
    chooseMode (CtMode::usrdefMcp);
    clickSlot (channel1Slot + 4);   // id 5: note 51, channel 1
    ASSERT_EQ (selectedId(), 5);

    // As the expectations show, choose takes a one-based item number and chooseIndex a zero-based
    // index: choose (typeBox, 2) yields "2) CC" and choose (channelBox, 5) yields channel 5.
    choose (attributeSelectors().typeBox, 2);   // CC
    choose (attributeSelectors().channelBox, 5);   // channel 5
    EXPECT_EQ (attributeSelectors().functionBox.getItemText (20), "20) Pan.5");   // controller names now
    chooseIndex (attributeSelectors().functionBox, 20);

    const auto& row = tables.userMcpRows[4];
    EXPECT_EQ (row[0], 11);
    // The status byte follows the MIDI rule of message kind plus channel minus one: CC is 0xB0, so
    // channel 5 gives 0xB4; row[2] is the controller number 20.
    EXPECT_EQ (row[1], 0xB4);
    EXPECT_EQ (row[2], 20);

    EXPECT_EQ (node (5)[Tags::type].toString(), "cc");
    EXPECT_EQ ((int) node (5)[Tags::chan], 5);
    EXPECT_EQ ((int) node (5)[Tags::value], 20);
    EXPECT_EQ (slot (channel1Slot + 4).getButtonText(), "CC20");

    // Another mode and back: regenerated from the working table, the edit stays.
    chooseMode (CtMode::mackie);
    // Switching to Mackie leaves the user table alone, and control 5's Mackie row keeps its note
    // status 0x90.
    EXPECT_EQ (tables.mackieRows[4][1], 0x90);
    chooseMode (CtMode::usrdefMcp);
    EXPECT_EQ (attributeSelectors().typeBox.getText(), "2) CC");
    EXPECT_EQ (attributeSelectors().channelBox.getText(), "5");
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 20);

    connectDevice();
    const auto received = sendWithKey();
    // Descriptor 5 starts with the same three bytes as the table row, 11, 0xB4 and 20, written in
    // hex as 0B B4 14.
    EXPECT_EQ (hex (received.start.bytes), "F0 1D 03 01 33 00 04 7F F7");
    EXPECT_EQ (hex (received.descriptorOf (5)), "0B B4 14 7F 00 00");
    EXPECT_EQ (hex (received.descriptorOf (6)), "09 90 4D 7F 00 00");   // neighbour untouched
}

// Without an active zoom/direction button both jog halves act as control 85, so one edit shows on
// both slots and in one table row, index 84, since ids count from one and rows from zero.
TEST_F (EditorPanel, JogHalvesShareEditsWhileNoZoomDirectionButtonIsActive)
{
    auto& tables = model->getWorkingTables();
    chooseMode (CtMode::usrdefMcp);

    clickSlot (rightJogSlot);
    ASSERT_EQ (selectedId(), 85);
    choose (attributeSelectors().channelBox, 5);
    choose (attributeSelectors().typeBox, 1);   // note
    chooseIndex (attributeSelectors().functionBox, 40);

    for (int half : { leftJogSlot, rightJogSlot })
    {
        EXPECT_EQ (slot (half).getControlId(), 85);
        EXPECT_EQ ((int) slot (half).getStoredChan(), 5);
        EXPECT_EQ (slot (half).getStoredType().toString(), "note");
        EXPECT_EQ (slot (half).getIntValue(), 40);
    }

    // Note status 0x90 plus channel 5 minus one gives 0x94; the descriptor below repeats it with
    // note 40 as 0x28.
    EXPECT_EQ (tables.userMcpRows[84][1], 0x94);

    // With a zoom/direction pair on the halves, an edit changes only the half selected.
    clickSlot (zoom1Slot);
    // After clicking zoom1Slot the halves carry separate ids, 69 for the right and 68 for the
    // left, so the channel edit reaches node 69 alone.
    clickSlot (rightJogSlot);
    ASSERT_EQ (selectedId(), 69);
    choose (attributeSelectors().channelBox, 7);
    EXPECT_EQ ((int) node (69)[Tags::chan], 7);
    EXPECT_EQ ((int) node (68)[Tags::chan], 1);

    connectDevice();
    const auto received = sendWithKey();
    EXPECT_EQ (hex (received.descriptorOf (85)), "09 94 28 40 00 00");
    // Channel 7 turns 0x90 into 0x96 for control 69, while control 68 keeps 0x90.
    EXPECT_EQ (hex (received.descriptorOf (69)), "09 96 61 7F 00 00");
    EXPECT_EQ (hex (received.descriptorOf (68)), "09 90 60 7F 00 00");
}

// In user-defined HUI mode a button's function index and its two bytes stay in step: picking a
// function rewrites both bytes, and picking the bytes looks the function up again.
TEST_F (EditorPanel, UserDefinedHuiFunctionRefillsTheTwoBytes)
{
    auto& tables = model->getWorkingTables();
    chooseMode (CtMode::usrdefHui);
    clickSlot (channel1Slot + 1);   // id 2: factory function 56, "Mix" (9, 64)
    ASSERT_EQ (selectedId(), 2);

    // The 115 functions start with an empty item 0, first-byte item i shows byte i in hex up to
    // 0x1D, and the eight second-byte items cover 0x40 to 0x47.
    EXPECT_EQ (attributeSelectors().functionBox.getNumItems(), 115);
    EXPECT_EQ (attributeSelectors().functionBox.getItemText (0), "0) ");
    EXPECT_EQ (attributeSelectors().functionBox.getItemText (57), "57) Edit");
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 56);
    EXPECT_EQ (attributeSelectors().typeBox.getNumItems(), 30);
    EXPECT_EQ (attributeSelectors().typeBox.getItemText (9), " 9) 0x09");
    EXPECT_EQ (attributeSelectors().typeBox.getItemText (29), "29) 0x1D");
    EXPECT_EQ (itemsOf (attributeSelectors().channelBox), strings ({ "0) 0x40", "1) 0x41", "2) 0x42", "3) 0x43",
                                                          "4) 0x44", "5) 0x45", "6) 0x46", "7) 0x47" }));

    // Function 57 goes to userHuiFunctions and its pair (9, 65) to userHuiButtonPairs, both at
    // index 1 for control 2; 65 is 0x41, which moves the channel box to item 1.
    chooseIndex (attributeSelectors().functionBox, 57);   // "Edit": (9, 65)

    EXPECT_EQ (slot (channel1Slot + 1).getV1(), 9);
    EXPECT_EQ (slot (channel1Slot + 1).getV2(), 65);
    EXPECT_EQ (slot (channel1Slot + 1).getIntValue(), 57);
    EXPECT_EQ (slot (channel1Slot + 1).getButtonText(), "Edit");
    EXPECT_EQ (tables.userHuiFunctions[1], 57);
    EXPECT_EQ (tables.userHuiButtonPairs[1][0], 9);
    EXPECT_EQ (tables.userHuiButtonPairs[1][1], 65);
    EXPECT_EQ (attributeSelectors().typeBox.getSelectedItemIndex(), 9);
    EXPECT_EQ (attributeSelectors().channelBox.getSelectedItemIndex(), 1);

    // The bytes one by one: zone 14, port 0x44 is "Play" (86).
    choose (attributeSelectors().typeBox, 15);
    // choose is one-based here too: item 15 of the type box is 0x0E (zone 14) and item 5 of the
    // channel box is 0x44, a pair that maps back to function 86.
    choose (attributeSelectors().channelBox, 5);
    EXPECT_EQ (slot (channel1Slot + 1).getIntValue(), 86);
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 86);
    EXPECT_EQ (slot (channel1Slot + 1).getButtonText(), "Play");

    connectDevice();
    const auto received = sendWithKey();
    EXPECT_EQ (hex (received.start.bytes), "F0 1D 03 01 33 01 04 7F F7");
    // The descriptor carries zone 0x0E and port 0x44 as its fourth and sixth bytes, and the start
    // message differs from the MCP one only in its sixth byte.
    EXPECT_EQ (hex (received.descriptorOf (2)), "0B B0 0F 0E 2F 44");
}

// Knobs, the fader and the jog wheel get narrower byte lists in user-defined HUI mode, and in each
// case the function count equals the product of the two byte list sizes.
TEST_F (EditorPanel, UserDefinedHuiChoicesByKind)
{
    chooseMode (CtMode::usrdefHui);

    // A knob: one first byte (pan), eight channels.
    clickSlot (knob2Slot);   // id 78: "Pan.2" (64, 1)
    EXPECT_EQ (itemsOf (attributeSelectors().typeBox), strings ({ " 0) 0x40" }));
    EXPECT_EQ (itemsOf (attributeSelectors().channelBox), strings ({ " 0) 0x00", " 1) 0x01", " 2) 0x02", " 3) 0x03",
                                                          " 4) 0x04", " 5) 0x05", " 6) 0x06", " 7) 0x07" }));
    EXPECT_EQ (attributeSelectors().typeBox.getSelectedItemIndex(), 0);
    EXPECT_EQ (attributeSelectors().channelBox.getSelectedItemIndex(), 1);
    // One first byte times eight second bytes gives 8 functions; Pan.2 is pair (64, 1), so item 1
    // is selected in both the channel box and the function box.
    EXPECT_EQ (attributeSelectors().functionBox.getNumItems(), 8);
    EXPECT_EQ (attributeSelectors().functionBox.getText(), "1) Pan.2");

    // Item 6 is second byte 5, which makes function 5, "Pan.6".
    choose (attributeSelectors().channelBox, 6);
    EXPECT_EQ (slot (knob2Slot).getV2(), 5);
    EXPECT_EQ (slot (knob2Slot).getIntValue(), 5);
    EXPECT_EQ (attributeSelectors().functionBox.getText(), "5) Pan.6");

    // The fader: volume or pan, nine channels.
    clickSlot (faderSlot);   // "Vol.1" (32, 0)
    EXPECT_EQ (itemsOf (attributeSelectors().typeBox), strings ({ " 0) 0x20", " 1) 0x40" }));
    EXPECT_EQ (attributeSelectors().channelBox.getNumItems(), 9);
    EXPECT_EQ (attributeSelectors().channelBox.getItemText (8), " 8) 0x08");
    // Two first bytes times nine second bytes gives 18 functions ordered by first byte: index 12
    // is 9 + 3, that is first-byte item 1 (0x40 = 64) with second byte 3, "Pan.4".
    EXPECT_EQ (attributeSelectors().functionBox.getNumItems(), 18);

    chooseIndex (attributeSelectors().functionBox, 12);   // "Pan.4" (64, 3)
    EXPECT_EQ (slot (faderSlot).getV1(), 64);
    EXPECT_EQ (slot (faderSlot).getV2(), 3);
    EXPECT_EQ (slot (faderSlot).getIntValue(), 12);
    EXPECT_EQ (attributeSelectors().typeBox.getSelectedItemIndex(), 1);
    EXPECT_EQ (attributeSelectors().channelBox.getSelectedItemIndex(), 3);

    // The jog wheel without zoom/direction: its one function and its one pair.
    clickSlot (leftJogSlot);
    EXPECT_EQ (itemsOf (attributeSelectors().typeBox), strings ({ " 0) 0x0D" }));
    EXPECT_EQ (itemsOf (attributeSelectors().channelBox), strings ({ " 0) 0x40" }));
    EXPECT_EQ (itemsOf (attributeSelectors().functionBox), strings ({ "0) Tape Trspt" }));
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 0);

    // With zoom/direction, a jog half offers the button choices.
    clickSlot (zoom3Slot);
    // Control 70 is a jog half with a zoom/direction pair, so it gets the full button lists and
    // its stored pair selects function 80.
    ASSERT_EQ (selectedId(), 70);
    EXPECT_EQ (attributeSelectors().typeBox.getNumItems(), 30);
    EXPECT_EQ (attributeSelectors().channelBox.getItemText (0), " 0) 0x40");
    EXPECT_EQ (attributeSelectors().functionBox.getNumItems(), 115);
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 80);   // "Left" (13, 67)

    connectDevice();
    const auto received = sendWithKey();
    // In these descriptors the third byte is 0x40 plus the second byte: 3 gives 0x43 for the fader
    // and 5 gives 0x45 for knob 78.
    EXPECT_EQ (hex (received.descriptorOf (87)), "0B B0 43 40 00 00");   // pan 4
    EXPECT_EQ (hex (received.descriptorOf (78)), "0B B0 45 40 00 00");   // V-pot on channel 5
}

TEST_F (EditorPanel, ProToolsShowsTheFunctionButOffersNoChoice)
{
    // Pro Tools disables all three boxes; the byte boxes stay filled but select nothing (-1),
    // while the function box still names control 1's function.
    chooseMode (CtMode::proTools);
    clickSlot (channel1Slot);   // id 1: "Edit"

    for (auto* box : { &attributeSelectors().typeBox, &attributeSelectors().channelBox, &attributeSelectors().functionBox })
        EXPECT_FALSE (box->isEnabled());

    EXPECT_EQ (attributeSelectors().typeBox.getNumItems(), 30);
    EXPECT_EQ (attributeSelectors().typeBox.getSelectedItemIndex(), -1);
    EXPECT_EQ (attributeSelectors().channelBox.getSelectedItemIndex(), -1);
    EXPECT_EQ (attributeSelectors().functionBox.getText(), "57) Edit");
}

TEST_F (EditorPanel, ASecondByteThatIsNoPortShowsNoChoice)
{
    chooseMode (CtMode::usrdefHui);
    node (3).setProperty (Tags::v2, 0x30, nullptr);   // e.g. from an edited file
    // A second byte of 0x30 matches none of the eight items 0x40 to 0x47, so the channel box keeps
    // its items but selects none and shows empty text.
    clickSlot (channel1Slot + 2);

    EXPECT_EQ (attributeSelectors().channelBox.getNumItems(), 8);
    EXPECT_EQ (attributeSelectors().channelBox.getSelectedItemIndex(), -1);
    EXPECT_EQ (attributeSelectors().channelBox.getText(), "");
}

TEST_F (EditorPanel, TriggerModeSelectorAppearsInTestModeAndReachesTheStartMessage)
{
    // With test mode off the selector stays hidden whatever the mode and selection.
    for (auto mode : { CtMode::mackie, CtMode::proTools, CtMode::usrdefMcp })
    {
        chooseMode (mode);
        clickSlot (channel1Slot);
        // The trigger selector and its caption show only while test mode is on, toggled by the 'T'
        // key; the choice is stored in the model, reaches the start message and survives a mode
        // change.
        EXPECT_FALSE (attributeSelectors().triggerModeBox.isVisible());
        EXPECT_FALSE (attributeSelectors().triggerModeCaption.isVisible());
    }

    press ('T');
    EXPECT_TRUE (attributeSelectors().triggerModeBox.isVisible());
    clickSlot (channel1Slot);
    EXPECT_EQ (itemsOf (attributeSelectors().triggerModeBox), strings ({ "Trigger", "Toggle" }));
    EXPECT_EQ (attributeSelectors().triggerModeBox.getText(), "Trigger");

    // Item 2 is "Toggle", stored as trigger mode 1, and the start message's sixth byte becomes
    // 0x40 where the trigger-mode-0 upload above has 0x00.
    choose (attributeSelectors().triggerModeBox, 2);
    EXPECT_EQ (model->getTriggerMode(), 1);

    connectDevice();
    auto received = sendWithKey();
    EXPECT_EQ (received.start.trigger, 1);
    EXPECT_EQ (hex (received.start.bytes), "F0 1D 03 01 33 40 04 7F F7");

    // Resynchronising keeps the choice; a HUI mode hides the selector (not its caption).
    chooseMode (CtMode::usrdefMcp);
    EXPECT_EQ (attributeSelectors().triggerModeBox.getText(), "Toggle");
    clickSlot (channel1Slot);
    chooseMode (CtMode::mackie);
    EXPECT_TRUE (attributeSelectors().triggerModeBox.isVisible());

    choose (attributeSelectors().triggerModeBox, 1);
    EXPECT_EQ (model->getTriggerMode(), 0);

    press ('T');
    // Pressing 'T' again leaves test mode and hides both widgets, yet the upload still carries
    // trigger mode 0 from the model.
    EXPECT_FALSE (attributeSelectors().triggerModeBox.isVisible());
    EXPECT_FALSE (attributeSelectors().triggerModeCaption.isVisible());
    received = sendWithKey();
    EXPECT_EQ (received.start.trigger, 0);
}

// The reset key restores factory values only for the protocol family of the current mode: MCP
// edits are discarded while the user HUI edit waits until a HUI mode is current.
TEST_F (EditorPanel, ResetKeyDiscardsTheEditsOfTheCurrentProtocolFamily)
{
    auto& tables = model->getWorkingTables();
    chooseMode (CtMode::usrdefHui);
    clickSlot (channel1Slot + 1);
    chooseIndex (attributeSelectors().functionBox, 57);
    ASSERT_EQ (tables.userHuiFunctions[1], 57);

    chooseMode (CtMode::usrdefMcp);
    clickSlot (channel1Slot);
    choose (attributeSelectors().channelBox, 9);
    // Channel 9 turns note status 0x90 into 0x98 in row 0, control 1.
    ASSERT_EQ (tables.userMcpRows[0][1], 0x98);

    EXPECT_FALSE (press ('R'));
    EXPECT_EQ (tables.userMcpRows[0][1], 0x90);
    EXPECT_EQ ((int) node (1)[Tags::chan], 1);
    EXPECT_EQ (attributeSelectors().channelBox.getText(), "1");
    EXPECT_EQ (tables.userHuiFunctions[1], 57);   // the HUI family keeps its edit

    chooseMode (CtMode::usrdefHui);
    EXPECT_EQ (slot (channel1Slot + 1).getButtonText(), "Edit");
    // Lower-case 'r' resets as well and returns control 2 to function 56.
    press ('r');
    EXPECT_EQ (tables.userHuiFunctions[1], 56);
    EXPECT_EQ (slot (channel1Slot + 1).getButtonText(), "Mix");
    EXPECT_EQ (attributeSelectors().functionBox.getText(), "57) Edit");   // control 1, still selected
}

// For each user-defined mode, a saved file must bring back the mode, both mode boxes, the selected
// control and the edit, in the tables and in the upload, after a reset and a switch to Mackie.
TEST_F (EditorPanel, SavedUserMapComesBackAfterTheResetKey)
{
    auto& tables = model->getWorkingTables();
    const struct { CtMode::ID mode; } cases[] = { { CtMode::usrdefMcp }, { CtMode::usrdefHui } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (CtMode (c.mode).getName().toStdString());
        chooseMode (c.mode);
        clickSlot (channel1Slot + 5);   // id 6
        const bool hui = CtMode (c.mode).isUserDefinedHui();

        if (hui)
            chooseIndex (attributeSelectors().functionBox, 91);   // "Loop" (15, 67)
        else
            choose (attributeSelectors().channelBox, 12);

        // The file name includes the mode's slug, so the two cases write separate files in the
        // fixture folder.
        const auto file = folder.file (juce::String ("user-") + CtMode (c.mode).getSlug() + ".vexa");
        dialogs.chooseFile (file, "Save Mapping");
        click (commandButtons().saveButton);
        ASSERT_TRUE (file.existsAsFile());

        // Resetting and then switching to Mackie clears the edit from the working table and leaves
        // a different mode current, both of which the load must undo.
        press ('R');
        chooseMode (CtMode::mackie);
        ASSERT_EQ (modelSelectors().modeBox.getText(), "1) Mackie");

        dialogs.chooseFile (file, "Load Mapping");
        click (commandButtons().loadButton);

        EXPECT_EQ ((int) model->getCurrentMode(), (int) c.mode);
        EXPECT_EQ (modelSelectors().modeBox.getText(), "4) User Define");
        EXPECT_EQ (modelSelectors().protocolBox.getText(), hui ? "2) HUI" : "1) MCP");
        EXPECT_EQ (selectedId(), 6);

        connectDevice();
        const auto received = sendWithKey();

        if (hui)
        {
            EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 91);
            EXPECT_EQ (tables.userHuiFunctions[5], 91);
            // Function 91's pair (15, 67) appears as 0F and 43 in the fourth and sixth bytes.
            EXPECT_EQ (hex (received.descriptorOf (6)), "0B B0 0F 0F 2F 43");
        }
        else
        {
            EXPECT_EQ (attributeSelectors().channelBox.getText(), "12");
            // Channel 12 gives note status 0x90 plus 11, that is 0x9B, with control 6's note byte
            // 0x4D unchanged.
            EXPECT_EQ (tables.userMcpRows[5][1], 0x9B);
            EXPECT_EQ (hex (received.descriptorOf (6)), "09 9B 4D 7F 00 00");
        }
    }
}
