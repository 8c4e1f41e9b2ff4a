/*
 * Tests CtMap as a thin wrapper around a shared juce::ValueTree. They cover the shape and
 * attribute order of a new map, each mode's name and protocol, and which families of working
 * tables setFactoryValues and reset restore. They also cover lookups by position and by id, how
 * ids read from text match, the split of controls by kind and their sort, and
 * addMissingProperties. A fixture gives each test its own factory WorkingTables, so table edits
 * reach no model.
 */
#include <gtest/gtest.h>

#include "mapping/WorkingTables.h"
#include "ModelSupport.h"

namespace
{
    // Names come back in the node's property order, so comparing arrays also checks that order.
    juce::StringArray propertyNames (const juce::ValueTree& node)
    {
        juce::StringArray names;
        for (int i = 0; i < node.getNumProperties(); ++i)
            names.add (node.getPropertyName (i).toString());
        return names;
    }

    juce::Array<int> ids (const juce::Array<juce::ValueTree>& controls)
    {
        juce::Array<int> result;
        for (const auto& c : controls)
            result.add (c[Tags::cid]);
        return result;
    }

    /** A map node as a mapping file gives it: every attribute a string. */
    CtMap mapFromText (const juce::String& xmlText)
    {
        const auto xml = juce::parseXML (xmlText);
        // parseXML gives null for malformed text; the map then wraps an invalid tree instead of
        // dereferencing it.
        return CtMap (xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree());
    }

    class MappingTree : public ::testing::Test
    {
    protected:
        /** Working tables of the test's own, in their factory state. */
        WorkingTables tables = WorkingTables::factory();
    };
}

TEST_F (MappingTree, ANewMapHasItsModeAnd87ControlsInIdOrder)
{
    const CtMap map;
    const auto node = map.getState();

    EXPECT_TRUE (node.hasType (Tags::map));
    // Order matters here: mode, then name, then protocol, which is the text of Tags::ptcl.
    EXPECT_EQ (propertyNames (node), juce::StringArray ({ "mode", "name", "protocol" }));
    EXPECT_EQ (node[Tags::mode].toString(), "mackie");
    EXPECT_EQ (node[Tags::name].toString(), "Mackie");
    EXPECT_EQ ((int) node[Tags::ptcl], 0);

    const auto controls = node.getChildWithName (Tags::controls);
    ASSERT_EQ (node.getNumChildren(), 1);
    ASSERT_EQ (controls.getNumChildren(), 87);
    EXPECT_EQ (map.getNumControls(), 87);

    for (int i = 0; i < 87; ++i)
    {
        const auto control = controls.getChild (i);
        SCOPED_TRACE (i);
        EXPECT_TRUE (control.hasType (Tags::control));
        // Every control carries exactly these seven attributes in this order; the regeneration
        // tests rely on value being fifth and value2 seventh.
        EXPECT_EQ (propertyNames (control), juce::StringArray ({ "id", "kind", "type", "chan", "value", "value1", "value2" }));
        EXPECT_EQ ((int) control[Tags::cid], i + 1);
        EXPECT_EQ (control[Tags::kind].toString(), CtKind (MappingRules::kindForCid (i + 1)).getSlug());
        EXPECT_EQ (control[Tags::type].toString(), "note");
        EXPECT_EQ ((int) control[Tags::chan], 1);
        EXPECT_EQ ((int) control[Tags::value], 0);
        EXPECT_EQ ((int) control[Tags::v1], 0);
        EXPECT_EQ ((int) control[Tags::v2], 0);
    }

    // Children are in id order, so child 67 is control 68, child 85 is control 86, and child 86 is
    // the fader, control 87.
    EXPECT_EQ (controls.getChild (67)[Tags::kind].toString(), "jog-wheel");
    EXPECT_EQ (controls.getChild (85)[Tags::kind].toString(), "button");   // the touch sensor
    EXPECT_EQ (controls.getChild (86)[Tags::kind].toString(), "fader");
}

TEST_F (MappingTree, MapsOfEachModeCarryTheirNameAndProtocol)
{
    // Mode ids 0 to 4 with slug, display name and protocol: protocol 0 for the Mackie-protocol
    // modes, 1 for Pro Tools and User Define HUI.
    const std::tuple<int, const char*, const char*, int> modes[] = {
        { 0, "mackie", "Mackie", 0 }, { 1, "logic", "Logic Pro", 0 }, { 2, "pro-tools", "Pro Tools", 1 },
        { 3, "usrdef-mcp", "User Define", 0 }, { 4, "usrdef-hui", "User Define", 1 },
    };

    for (const auto& [id, slug, name, protocol] : modes)
    {
        const CtMap map { CtMode (id) };
        EXPECT_EQ (map.getState()[Tags::mode].toString(), slug);
        EXPECT_EQ (map.getState()[Tags::name].toString(), name);
        EXPECT_EQ ((int) map.getState()[Tags::ptcl], protocol);
        EXPECT_EQ (map.getCtMode().getType(), id);
        // A new map has no mck attribute; it appears only once something writes it, as in
        // CopiesShareOneNode.
        EXPECT_FALSE (map.getState().hasProperty (Tags::mck));
    }
}

TEST_F (MappingTree, AMapRestoresOnlyItsOwnFamilyOfTables)
{
    // Puts one non-factory value into each of the five tables, so each check can tell whether a
    // restore touched it.
    auto spoilEverything = [this]
    {
        tables.mackieRows[0][2] = 1;  tables.logicProRows[3][2] = 1;  tables.userMcpRows[86][1] = 0xE5;
        tables.userHuiFunctions[0] = 3;  tables.userHuiButtonPairs[0] = { 0, 0 };
    };

    spoilEverything();
    CtMap (CtMode (CtMode::usrdefHui)).setFactoryValues (tables);
    // The HUI map restores the function list (57 at index 0) and the button pairs ({9, 65} at
    // index 0).
    EXPECT_EQ (tables.userHuiFunctions[0], 57);
    EXPECT_EQ (tables.userHuiButtonPairs[0], (MappingRules::FnPair { 9, 65 }));
    EXPECT_EQ (tables.mackieRows[0][2], 1) << "the HUI map leaves the MCP tables alone";

    spoilEverything();
    // Pro Tools restores nothing: every spoiled cell keeps its value.
    CtMap (CtMode (CtMode::proTools)).setFactoryValues (tables);
    EXPECT_EQ (tables.mackieRows[0][2], 1) << "Pro Tools has no working tables of its own";
    EXPECT_EQ (tables.userHuiFunctions[0], 3);

    // Any MCP map restores all three MCP tables.
    spoilEverything();
    CtMap (CtMode (CtMode::usrdefMcp)).setFactoryValues (tables);
    // Factory data 1 of control 1's Mackie row is 50 and of control 4's Logic row is 77; status
    // 0xE0 makes the fader's User Define row a pitch bend on channel 1; the untouched Mackie row 3
    // still holds 76.
    EXPECT_EQ (tables.mackieRows[0][2], 50);
    EXPECT_EQ (tables.logicProRows[3][2], 77);
    EXPECT_EQ (tables.userMcpRows[86][1], 0xE0);
    EXPECT_EQ (tables.mackieRows[3][2], 76);
    EXPECT_EQ (tables.userHuiFunctions[0], 3);

    // reset() does the same for the map's family and leaves the tree alone.
    CtMap logic { CtMode (CtMode::logic) };
    // The change is made in the tree only, so reset must leave it at 99 while the table cell goes
    // from 5 back to 50.
    logic.getControlById (1).setProperty (Tags::value, 99, nullptr);
    tables.logicProRows[0][2] = 5;
    logic.reset (tables);
    EXPECT_EQ (tables.logicProRows[0][2], 50);
    EXPECT_EQ ((int) logic.getControlById (1)[Tags::value], 99);
}

TEST_F (MappingTree, CopiesShareOneNode)
{
    CtMap a { CtMode (CtMode::logic) };
    CtMap b = a;
    // A CtMap copy and a CtMap built from a's state both refer to a's tree, so a change made
    // through b or c shows in a.
    CtMap c (a.getState());

    b.getControlById (12).setProperty (Tags::chan, 7, nullptr);
    c.getState().setProperty (Tags::mck, "reaper", nullptr);

    EXPECT_EQ ((int) a.getControlById (12)[Tags::chan], 7);
    EXPECT_EQ (a.getState()[Tags::mck].toString(), "reaper");
    EXPECT_EQ (a.getState(), c.getState());
}

TEST_F (MappingTree, LookupsByPositionAndId)
{
    const CtMap map;
    EXPECT_EQ ((int) map.getControl (0)[Tags::cid], 1);
    EXPECT_EQ ((int) map.getControl (86)[Tags::cid], 87);
    // Positions run 0 to 86 and ids 1 to 87; one past either end, or below it, gives an invalid
    // node.
    EXPECT_FALSE (map.getControl (87).isValid());
    EXPECT_FALSE (map.getControl (-1).isValid());
    EXPECT_EQ ((int) map.getControlById (87)[Tags::cid], 87);
    EXPECT_FALSE (map.getControlById (0).isValid());
    EXPECT_FALSE (map.getControlById (88).isValid());

    // A map without a control list answers with invalid nodes and defaults.
    const CtMap bare (juce::ValueTree { Tags::map });
    EXPECT_FALSE (bare.getControlById (1).isValid());
    // getProperty on an invalid node returns the given default, 1 here; a map without a mode
    // attribute reads as mode 0.
    EXPECT_EQ ((int) bare.getControlById (1).getProperty (Tags::chan, 1), 1);
    EXPECT_EQ (bare.getCtMode().getType(), 0);
}

TEST_F (MappingTree, IdsReadFromAFileMatchOnlyTheirPlainDecimalText)
{
    // Only the text "5" matches id 5; "05" and " 6" are passed over, so the lookup finds the third
    // control (chan 3) and id 6 finds nothing.
    const auto map = mapFromText ("<map mode=\"logic\"><controls>"
                                  "<control id=\"05\"/><control id=\" 6\"/><control id=\"5\" chan=\"3\"/><control id=\"x\"/>"
                                  "</controls></map>");

    EXPECT_EQ (map.getCtMode().getType(), 1);
    EXPECT_EQ ((int) map.getControlById (5)[Tags::chan], 3);
    EXPECT_FALSE (map.getControlById (6).isValid());
    EXPECT_TRUE (map.getControl (3).isValid());
    EXPECT_EQ ((int) map.getControl (3)[Tags::cid], 0) << "text that is not a number reads as 0";
}

TEST_F (MappingTree, ControlsSplitByKindAndSortedById)
{
    const CtMap map;
    juce::Array<juce::ValueTree> buttons, knobs, jogs, others, faders;
    map.getControls (buttons, knobs, jogs, others, faders);

    // A default map splits as 72 + 9 + 5 + 0 + 1 = 87; the jog list holds controls 68 to 71 and
    // control 85.
    EXPECT_EQ (buttons.size(), 72);
    EXPECT_EQ (knobs.size(), 9);
    EXPECT_EQ (jogs.size(), 5);
    EXPECT_EQ (others.size(), 0);
    EXPECT_EQ (faders.size(), 1);
    EXPECT_EQ (ids (jogs), juce::Array<int> ({ 68, 69, 70, 71, 85 }));
    EXPECT_EQ (ids (knobs).getFirst(), 76);
    EXPECT_EQ (ids (buttons).getLast(), 86);

    // Out of order in a file, old kind spellings, and lists that already hold something.
    const auto shuffled = mapFromText ("<map><controls>"
                                       "<control id=\"9\" kind=\"Main-Knob\"/><control id=\"3\" kind=\"knob\"/>"
                                       "<control id=\"40\" kind=\"button\"/><control id=\"2\"/><control id=\"87\" kind=\"main-fader\"/>"
                                       "</controls></map>");
    // The same lists are reused and each is sorted as a whole, so new ids mix with the defaults. A
    // control without a kind counts as a button (id 2 lands after the default 1), "Main-Knob"
    // counts as a knob and "main-fader" as a fader.
    shuffled.getControls (buttons, knobs, jogs, others, faders);
    EXPECT_EQ (buttons.size(), 74) << "the lists are added to, not cleared";
    EXPECT_EQ (ids (knobs).getFirst(), 3);
    EXPECT_EQ (ids (knobs)[1], 9);
    EXPECT_EQ (ids (buttons).getFirst(), 1);
    EXPECT_EQ (ids (buttons)[1], 2);
    EXPECT_EQ (faders.size(), 2);
}

TEST_F (MappingTree, SorterOrdersByIdReadAsNumber)
{
    juce::ValueTree a (Tags::control), b (Tags::control);
    a.setProperty (Tags::cid, "12", nullptr);
    b.setProperty (Tags::cid, 9, nullptr);
    EXPECT_GT (CtrlSorter::compareElements (a, b), 0);
    EXPECT_LT (CtrlSorter::compareElements (b, a), 0);
    b.setProperty (Tags::cid, "twelve", nullptr);
    // The result is 12 here, the first id minus the 0 that "twelve" reads as; with "12" against 9
    // the sign alone is checked.
    EXPECT_EQ (CtrlSorter::compareElements (a, b), 12);
}

TEST_F (MappingTree, AddMissingPropertiesRebuildsTheControlsOfAnyNode)
{
    auto node = mapFromText ("<map name=\"mine\" mode=\"pro-tools\" extra=\"1\"><controls><control id=\"3\"/></controls></map>").getState();
    CtMap map (node);
    map.addMissingProperties();

    // Existing properties keep their place and take the mode's values.
    EXPECT_EQ (propertyNames (node), juce::StringArray ({ "name", "mode", "extra", "protocol" }));
    // The file's name "mine" is replaced by the mode's name and "extra" is kept; protocol, absent
    // from the file, is appended last.
    EXPECT_EQ (node[Tags::name].toString(), "Pro Tools");
    EXPECT_EQ ((int) node[Tags::ptcl], 1);
    // The file's one-control list ends up holding all 87 controls, with control 1 first.
    EXPECT_EQ (node.getChildWithName (Tags::controls).getNumChildren(), 87);
    EXPECT_EQ ((int) map.getControl (0)[Tags::cid], 1);
}
