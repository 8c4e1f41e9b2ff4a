/*
 * Checks the vocabulary a controller map is written in: modes, control kinds, references and
 * message types each turn an id into a slug or name and a slug back into an id, and control ids 1
 * to 87 fall into kinds by range. Each test walks a hand-written table of expected values through
 * the getters and the slug constructors, so a failure names the slug or id that broke. Reading
 * never fails: unknown text gives entry 0, and ids outside a table give empty text.
 */
#include <gtest/gtest.h>

#include "mapping/ControllerMap.h"

// Expected values below are copied from the device's documentation of modes, kinds,
// references and control ids, not computed.

TEST (CtMode, EveryModeHasItsSlugNameProtocolAndSelectorPosition)
{
    // The four flags are the expected results of isMackieProtocol, isHui, isUserDefined and
    // isUserDefinedHui; the first two mirror the protocol. Ids 3 and 4 share selector position 3
    // and their name, and differ in protocol, slug and the last flag.
    struct Row { int id; const char* slug; const char* name; int protocol, index; bool mack, hui, usdf, udHui; };
    const Row rows[] = {
        { 0, "mackie",     "Mackie",      0, 0, true,  false, false, false },
        { 1, "logic",      "Logic Pro",   0, 1, true,  false, false, false },
        { 2, "pro-tools",  "Pro Tools",   1, 2, false, true,  false, false },
        { 3, "usrdef-mcp", "User Define", 0, 3, true,  false, true,  false },
        { 4, "usrdef-hui", "User Define", 1, 3, false, true,  true,  true  },
    };

    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.slug);
        const CtMode mode (r.id);
        EXPECT_EQ (mode.getType(), r.id);
        EXPECT_EQ (mode.getSlug(), r.slug);
        EXPECT_EQ (mode.getName(), r.name);
        EXPECT_EQ (mode.getProtocol(), r.protocol);
        EXPECT_EQ (mode.getIndex(), r.index);
        EXPECT_EQ (mode.isMackieProtocol(), r.mack);
        EXPECT_EQ (mode.isHui(), r.hui);
        EXPECT_EQ (mode.isUserDefined(), r.usdf);
        EXPECT_EQ (mode.isUserDefinedHui(), r.udHui);
        EXPECT_EQ (CtMode (juce::String (r.slug)).getType(), r.id) << "slug must read back";
    }

    // A default mode is id 1, while text that matches no slug reads as 0, so the default and the
    // fallback are different modes.
    EXPECT_EQ (CtMode().getType(), 1) << "a default mode is Logic Pro";
    EXPECT_TRUE (CtMode (CtMode::usrdefHui) == 4);
    // CtMode converts to int and compares with one, which lets it be checked against constants
    // such as CtMode::usrdefHui.
    EXPECT_EQ ((int) CtMode (3), 3);
}

TEST (CtKind, SlugsAndTheirOldSpellings)
{
    const std::pair<int, const char*> slugs[] = { { 0, "button" }, { 1, "knob" }, { 2, "jog-wheel" }, { 3, "fader" } };
    for (const auto& [id, slug] : slugs)
    {
        EXPECT_EQ (CtKind (id).getSlug(), slug);
        EXPECT_EQ ((int) CtKind (juce::String (slug)), id) << slug;
    }

    EXPECT_EQ ((int) CtKind(), 0);
    // Old spellings are still read, as 1 and 3, but writing one back gives the current slug, as
    // the check below shows for main-fader.
    EXPECT_EQ ((int) CtKind (juce::String ("main-knob")), 1);
    EXPECT_EQ ((int) CtKind (juce::String ("main-fader")), 3);
    EXPECT_EQ (CtKind (juce::String ("main-fader")).getSlug(), "fader") << "the old spelling is never written";
}

TEST (CtRefs, TwelveReferencesWithSlugsAndNames)
{
    const std::tuple<int, const char*, const char*> rows[] = {
        { 0, "midi-values", "MIDI Message" },  { 1, "steinberg", "Steinberg" },   { 2, "samplitude", "Samplitude Pro" },
        { 3, "live", "Ableton Live" },         { 4, "reaper", "Reaper" },         { 5, "studio-one", "Studio One" },
        { 6, "reason", "Reason" },             { 7, "sonar", "Sonar" },           { 8, "bitwig", "Bitwig" },
        { 9, "fl-studio", "FL Studio" },       { 10, "digital-performer", "Digital Performer" },
        { 11, "audition", "Adobe Audition" },
    };

    for (const auto& [id, slug, name] : rows)
    {
        SCOPED_TRACE (slug);
        EXPECT_EQ (CtRefs (id).getSlug(), slug);
        EXPECT_EQ (CtRefs (id).getName(), name);
        EXPECT_EQ (CtRefs (id).getIndex(), id);
        EXPECT_EQ ((int) CtRefs (juce::String (slug)), id);
    }

    // Unlike unknown text, which reads as 0, a default reference is entry 1.
    EXPECT_EQ ((int) CtRefs(), 1) << "a default reference is Steinberg";
    // 261 is 256 + 5; getIndex keeps only the low eight bits, which gives 5.
    EXPECT_EQ (CtRefs (256 + 5).getIndex(), 5) << "the selector position keeps the low eight bits";
}

TEST (CtType, SlugsReadExactly)
{
    const std::pair<int, const char*> slugs[] = { { 0, "note" }, { 1, "cc" }, { 2, "pitch" }, { 3, "null" } };
    for (const auto& [id, slug] : slugs)
    {
        EXPECT_EQ (CtType (id).getSlug(), slug);
        EXPECT_EQ (CtType (juce::String (slug)).getType(), id) << slug;
    }

    EXPECT_EQ (CtType().getType(), 0);
}

// Mode and reference slugs are trimmed but keep their case, kind slugs are trimmed and
// lower-cased, and type slugs are taken as they stand; text that then matches no slug reads as
// entry 0.
TEST (SlugReading, UnknownOrSloppyTextFallsBackToTheFirstEntry)
{
    // Each type trims and folds case its own way; nothing ever fails.
    EXPECT_EQ (CtMode (juce::String ("  logic \t")).getType(), 1) << "mode slugs are trimmed";
    EXPECT_EQ (CtMode (juce::String ("Logic")).getType(), 0) << "mode slugs keep their case";
    EXPECT_EQ (CtMode (juce::String()).getType(), 0);
    // The slug has a hyphen, so the spaced spelling misses and falls back to 0.
    EXPECT_EQ (CtMode (juce::String ("pro tools")).getType(), 0);

    EXPECT_EQ ((int) CtKind (juce::String ("Main-Fader ")), 3) << "kind slugs are folded to lower case and trimmed";
    EXPECT_EQ ((int) CtKind (juce::String (" KNOB")), 1);
    EXPECT_EQ ((int) CtKind (juce::String ("slider")), 0);

    EXPECT_EQ ((int) CtRefs (juce::String (" reaper ")), 4);
    EXPECT_EQ ((int) CtRefs (juce::String ("Reaper")), 0);
    EXPECT_EQ ((int) CtRefs (juce::String ("cubase")), 0);

    EXPECT_EQ (CtType (juce::String (" cc")).getType(), 0) << "type slugs are not trimmed";
    EXPECT_EQ (CtType (juce::String ("CC")).getType(), 0);
    EXPECT_EQ (CtType (juce::String()).getType(), 0);
}

// Ids past the end of a table, or negative ones, give empty text.
TEST (SlugReading, IdsOutsideTheTablesHaveNoSlugOrName)
{
    EXPECT_EQ (CtType (9).getSlug(), "");
    EXPECT_EQ (CtMode (7).getName(), "");
    EXPECT_EQ (CtMode (-1).getSlug(), "");
    EXPECT_EQ (CtKind (4).getSlug(), "");
    EXPECT_EQ (CtRefs (12).getName(), "");
    EXPECT_EQ (CtRefs::slugForType (-3), "");
}

// PtclName is indexed by the protocol number that getProtocol returns.
TEST (Protocols, NamesInProtocolOrder)
{
    EXPECT_STREQ (PtclName[0], "MCP");
    EXPECT_STREQ (PtclName[1], "HUI");
}

TEST (ControlIds, KindOfEveryIdFollowsTheClassOrder)
{
    // The picture of the id space, range by range; ids outside 1..87 read as buttons.
    struct Range { int lo, hi, kind; };
    // Kinds are 0 button, 1 knob, 2 jog wheel and 3 fader, as in the kind slugs; every id of each
    // range is checked, the out-of-range ones included.
    const Range ranges[] = {
        { 1, 67, 0 }, { 68, 71, 2 }, { 72, 75, 0 }, { 76, 84, 1 }, { 85, 85, 2 }, { 86, 86, 0 }, { 87, 87, 3 },
        { -5, 0, 0 }, { 88, 90, 0 }, { 200, 200, 0 },
    };

    for (const auto& r : ranges)
        for (int id = r.lo; id <= r.hi; ++id)
            EXPECT_EQ (MappingRules::kindForCid (id), r.kind) << "id " << id;

    // 85 is the jog wheel, never the fader.
    EXPECT_TRUE (controlIsJog (85));
    EXPECT_FALSE (controlIsFader (85));
}

TEST (ControlIds, ClassPredicatesAtTheirBorders)
{
    // zoomDirectionPair holds only for the jog ids 68 to 71, and 86 is the touch id while also a
    // button; 0, 88 and 200 are in no class, although kindForCid reads them as buttons.
    struct Case { int id; bool button, knob, jog, fader, touch, zoomDirectionPair; };
    const Case cases[] = {
        //  id   button knob   jog    fader  touch  zoomDirectionPair
        {   0,  false, false, false, false, false, false },
        {   1,  true,  false, false, false, false, false },
        {  67,  true,  false, false, false, false, false },
        {  68,  false, false, true,  false, false, true  },
        {  71,  false, false, true,  false, false, true  },
        {  72,  true,  false, false, false, false, false },
        {  74,  true,  false, false, false, false, false },
        {  75,  true,  false, false, false, false, false },
        {  76,  false, true,  false, false, false, false },
        {  77,  false, true,  false, false, false, false },
        {  84,  false, true,  false, false, false, false },
        {  85,  false, false, true,  false, false, false },
        {  86,  true,  false, false, false, true,  false },
        {  87,  false, false, false, true,  false, false },
        {  88,  false, false, false, false, false, false },
        { 200,  false, false, false, false, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        EXPECT_EQ (controlIsButton (c.id), c.button);
        EXPECT_EQ (controlIsKnob (c.id), c.knob);
        EXPECT_EQ (controlIsJog (c.id), c.jog);
        EXPECT_EQ (controlIsFader (c.id), c.fader);
        EXPECT_EQ (controlIsTouch (c.id), c.touch);
        EXPECT_EQ (ControlIds::isZoomDirectionPair (c.id), c.zoomDirectionPair);
    }
}

TEST (ControlIds, AMapHas72Buttons9Knobs5JogEntriesAndOneFader)
{
    int counts[4] = {};
    for (int id = 1; id <= 87; ++id)
        ++counts[MappingRules::kindForCid (id)];

    // Buttons are 1 to 67, 72 to 75 and 86, so 67 + 4 + 1 = 72; knobs 76 to 84 make 9; jog entries
    // 68 to 71 and 85 make 5; 87 is the fader.
    EXPECT_EQ (counts[0], 72);
    EXPECT_EQ (counts[1], 9);
    EXPECT_EQ (counts[2], 5);
    EXPECT_EQ (counts[3], 1);
    // rowOf is one less than the id.
    EXPECT_EQ (ControlIds::rowOf (1), 0);
    EXPECT_EQ (ControlIds::rowOf (87), 86);
}
