/*
 * Checks that regenerating a map rewrites each control's type, channel, value and two data fields
 * from the working tables of the map's mode. Each test starts a fresh model, switches its mode,
 * regenerates the current map and compares chosen controls by id. The Mackie-protocol modes copy
 * their working rows, while Pro Tools and User Define HUI take functions and button pairs. Maps
 * read from XML are rewritten only where a control's id finds a row.
 */
#include <gtest/gtest.h>

#include "mapping/WorkingTables.h"
#include "ModelSupport.h"

namespace
{
    // One control's expected attributes after regeneration; type is the slug as stored, such as
    // "note", "cc", "pitch" or "null".
    struct Expected { int id; const char* type; int chan, value, v1, v2; };

    void expectControls (const CtMap& map, std::initializer_list<Expected> expected)
    {
        for (const auto& e : expected)
        {
            const auto c = map.getControlById (e.id);
            SCOPED_TRACE ("control " + std::to_string (e.id));
            // ASSERT stops the helper at the first missing id, so the property reads below never
            // run on an invalid node.
            ASSERT_TRUE (c.isValid());
            EXPECT_EQ (c[Tags::type].toString(), e.type);
            EXPECT_EQ ((int) c[Tags::chan], e.chan);
            EXPECT_EQ ((int) c[Tags::value], e.value);
            EXPECT_EQ ((int) c[Tags::v1], e.v1);
            EXPECT_EQ ((int) c[Tags::v2], e.v2);
        }
    }

    // The mode is set before the map is fetched, so the returned map is the one for that mode;
    // regeneration then edits it in place.
    CtMap regenerated (vexa::test::FreshModel& model, int mode, SurfacePage page = {})
    {
        model->setCurrentMode (CtMode (mode));
        auto map = model->getCurrentMap();
        MappingRules::regenerateMap (model->getWorkingTables(), map, page);
        return map;
    }
}

TEST (MapRegeneration, MackieProtocolModesMirrorTheirWorkingRows)
{
    vexa::test::FreshModel model;
    auto& tables = model->getWorkingTables();

    expectControls (regenerated (model, 0), {
        {  1, "note",  1,  50,  50,  50 },
        { 47, "note",  1,   0,   0,   0 },
        { 54, "note",  1, 100, 100, 100 },   // no on-screen control shows 54 or 61; they are written too
        { 61, "note",  1, 104, 104, 104 },
        { 76, "cc",    1,  16,  16,  16 },
        { 85, "cc",    1,  60,  60,  60 },
        { 87, "pitch", 1,   0,   0,   0 },
    });

    expectControls (regenerated (model, 1), { { 4, "note", 1, 77, 77, 77 }, { 6, "note", 1, 78, 78, 78 } });

    // The user's edits live in the working rows and come back on every regeneration.
    tables.userMcpRows[0] = { 11, 0xB2, 20, 127, 0, 0 };
    // Row 86 is the fader's; a status whose upper four bits are 0 gives type "null", and its lower
    // four bits 0xF give channel 16.
    tables.userMcpRows[86] = { 0, 0x0F, 0, 0, 0, 0 };
    auto userMap = regenerated (model, 3);
    expectControls (userMap, { { 1, "cc", 3, 20, 20, 20 }, { 87, "null", 16, 0, 0, 0 }, { 4, "note", 1, 76, 76, 76 } });

    userMap.getControlById (2).setProperty (Tags::value, 9, nullptr);   // only in the document
    // Only the working row counts, so the 9 written to the tree is replaced by the row's 74.
    MappingRules::regenerateMap (tables, userMap, SurfacePage());
    EXPECT_EQ ((int) userMap.getControlById (2)[Tags::value], 74) << "a value that is not in the working row is lost";
}

TEST (MapRegeneration, ProToolsShowsTheFactoryFunctionsOnMackiesChannels)
{
    vexa::test::FreshModel model;
    auto& tables = model->getWorkingTables();
    // Only the status byte changes: 0x94 is channel 5, which Pro Tools takes for control 1, while
    // the type stays cc and the values come from the Edit function (57 with pair 9, 65).
    tables.mackieRows[0][1] = 0x94;   // Mackie's channel of control 1

    expectControls (regenerated (model, 2), {
        {  1, "cc", 5, 57,  9, 65 },   // "Edit"
        { 68, "cc", 1, 77, 13, 64 },   // "Up"
        { 78, "cc", 1,  1, 64,  1 },   // "Pan.2"
        { 85, "cc", 1,  0, 13, 64 },   // the jog function
        { 86, "cc", 1,  1,  0, 64 },   // "Touch.1"
        { 87, "cc", 1,  0, 32,  0 },   // "Vol.1"
    });
}

TEST (MapRegeneration, UserDefineHuiFollowsItsFunctionTableAndTheZoomButtons)
{
    vexa::test::FreshModel model;
    auto& tables = model->getWorkingTables();
    // Functions are stored by control index, so index 60 sets control 61 and index 86 sets the
    // fader; 57 is Edit with pair 9, 65, and the fader's 12 is written as 64, 3.
    tables.userHuiFunctions[60] = 57;
    tables.userHuiFunctions[86] = 12;

    expectControls (regenerated (model, 4), {
        { 61, "cc", 1, 57,  9, 65 },
        {  1, "cc", 1, 57,  9, 65 },
        { 68, "cc", 1,  0, 13, 64 },
        { 85, "cc", 1,  0, 13, 64 },
        { 79, "cc", 1,  2, 64,  2 },
        { 87, "cc", 1, 12, 64,  3 },   // "Pan.4"
    });

    // With a zoom direction set, jog entries 68 and 85 take function 77 instead of 0, still with
    // pair 13, 64.
    expectControls (regenerated (model, 4, SurfacePage::withZoomDirection (3)), { { 68, "cc", 1, 77, 13, 64 }, { 85, "cc", 1, 77, 13, 64 } });
}

TEST (MapRegeneration, MapsFromFilesAreRegeneratedAsFarAsTheyGo)
{
    vexa::test::FreshModel model;
    auto& tables = model->getWorkingTables();
    const auto xml = juce::parseXML ("<map mode=\"mackie\"><controls>"
                                     "<control id=\"5\" kind=\"button\" type=\"pitch\" chan=\"9\" value=\"1\"/>"
                                     "<control kind=\"knob\"/>"
                                     "<control id=\"300\"/>"
                                     "</controls></map>");
    // The map is const, but regeneration still rewrites its tree, as the checks below show.
    const CtMap map (juce::ValueTree::fromXml (*xml));
    MappingRules::regenerateMap (tables, map, SurfacePage());

    // Control 5's file attributes give way to Mackie's row: note 51 on channel 1.
    expectControls (map, { { 5, "note", 1, 51, 51, 51 } });
    const auto noId = map.getControl (1);
    EXPECT_EQ ((int) noId[Tags::value], 0) << "a control without an id reads as id 0, outside every table";
    EXPECT_EQ (noId[Tags::type].toString(), "null");
    EXPECT_EQ ((int) map.getControl (2)[Tags::chan], 1);
    // Regeneration adds no controls: the file's three stay three.
    EXPECT_EQ (map.getState().getChildWithName (Tags::controls).getNumChildren(), 3);

    MappingRules::regenerateMap (tables, CtMap (juce::ValueTree()), SurfacePage());   // no map at all: nothing happens
}

TEST (MapRegeneration, KeepsTheAttributeOrderOfEveryControl)
{
    vexa::test::FreshModel model;
    const auto map = regenerated (model, 2);

    // Each of the 87 controls keeps seven properties, with value fifth and value2 seventh, so
    // regeneration has set the existing properties without adding or reordering any.
    for (int i = 0; i < 87; ++i)
    {
        const auto c = map.getControl (i);
        ASSERT_EQ (c.getNumProperties(), 7);
        EXPECT_EQ (c.getPropertyName (4), Tags::value);
        EXPECT_EQ (c.getPropertyName (6), Tags::v2);
    }
}
