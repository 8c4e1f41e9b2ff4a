/*
 * Checks ControlNames::nameOf for ids 1 to CtMap::numControls. Each name must be non-empty, unique
 * ignoring case and unlike any placeholder the mixer section draws. Ids 0 and 88 give empty names.
 * It also ties the transport and navigation button names to the notes in MappingRules' factory
 * table, and checks the names of paged controls.
 */
#include <gtest/gtest.h>

#include "editor/surface/MixerSection.h"
#include "editor/surface/SurfaceSlots.h"
#include "mapping/ControlNames.h"
#include "mapping/MappingRules.h"

namespace vexa::test
{

// Every place that names a control for a person (tooltips, the monitor, Learn,
// vexa-cli show, the sheet) reads ControlNames, so these names are what users see.

TEST (ControlNames, EveryControlHasANameOfItsOwnThatIsNoPlaceholderOfThePanel)
{
    juce::StringArray placeholders;

    for (int slot = 0; slot < MixerSection::numControls; ++slot)
        placeholders.add (MixerSection::placeholderTextOf (slot));

    // Drops empty placeholders. The three known ones must be present, to prove the list was really
    // read.
    placeholders.removeEmptyStrings();
    ASSERT_TRUE (placeholders.contains (">>") && placeholders.contains ("REC.1") && placeholders.contains ("tagKno1"));

    juce::StringArray names;

    for (int id = 1; id <= CtMap::numControls; ++id)
    {
        const auto name = ControlNames::nameOf (id);
        EXPECT_TRUE (name.isNotEmpty()) << "control " << id;
        // Passing true ignores case, so names that differ only in case count as shared.
        EXPECT_FALSE (names.contains (name, true)) << "control " << id << " shares its name: " << name;
        EXPECT_FALSE (placeholders.contains (name, true)) << "control " << id << ": " << name;
        names.add (name);
    }

    EXPECT_TRUE (ControlNames::nameOf (0).isEmpty());
    EXPECT_TRUE (ControlNames::nameOf (88).isEmpty());

    // The old names were the placeholder of the control's own slot with " button" added
    // (">> button" for the button that sends Rewind); none is.
    for (int i = 0; i < (int) std::size (SurfaceSlots::transport); ++i)
    {
        // The i-th transport slot pairs with the id i places past ControlIds::transport.first.
        const int slot = SurfaceSlots::transport[i], id = ControlIds::transport.first + i;
        const auto placeholder = MixerSection::placeholderTextOf (slot);
        // The test fails if a name is just the slot's placeholder plus " button", in any case.
        EXPECT_FALSE (ControlNames::nameOf (id).equalsIgnoreCase (placeholder + " button")) << "control " << id << ", drawn with " << placeholder;
    }
}

TEST (ControlNames, ButtonsNamedAfterTheirFunctionSendThatFunctionInTheMackieFactoryMap)
{
    // Mackie Control note numbers of the functions.
    struct Case { int id; const char* name; int mackieNote; };
    const Case cases[] = {
        { 41, "Channel left button", 48 },  { 42, "Channel right button", 49 },
        { 43, "Bank left button", 46 },     { 44, "Bank right button", 47 },
        { 45, "Mute button", 16 },          { 46, "Solo button", 8 },
        { 47, "Record-arm button", 0 },     { 48, "Rewind button", 91 },
        { 49, "Stop button", 93 },          { 50, "Fast-forward button", 92 },
        { 51, "Play button", 94 },          { 52, "Cycle button", 86 },
        { 53, "Record button", 95 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (ControlNames::nameOf (c.id), c.name);
        // Column 2 of the control's row holds the note it sends. Rows are 0-based, so id 41 reads
        // row 40 and must hold 48.
        EXPECT_EQ ((int) MappingRules::cbBnAttrs0[(size_t) (c.id - 1)][2], c.mackieNote) << c.name;
    }
}

TEST (ControlNames, PagedControlsNameTheirPage)
{
    struct Case { int id; const char* name; };
    // Paged controls carry their layer, and the jog half also names its zoom/direction pair.
    const Case cases[] = {
        { 1, "Channel button 1, layer 1" },   { 11, "Channel button 3, layer 2" },
        { 40, "Channel button 8, layer 5" },  { 77, "Knob 1" },    { 84, "Knob 8" },
        { 63, "Button below knob 1" },        { 75, "Button below knob 8" },
        { 85, "Jog wheel" },                  { 70, "Jog wheel, left half (zoom/direction 3 or 4)" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ControlNames::nameOf (c.id), c.name);
}

} // namespace vexa::test
