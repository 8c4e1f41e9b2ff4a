/*
 * Tests MixerSection, the component that lays out the device's mixer surface as one control per
 * slot plus a set of captions, against hand-written tables of ids, kinds, captions and bounds. A
 * SurfacePage holds the paging state (layer, knob bank, zoom/direction). The surface reads it
 * through the reference given at construction, and setButtonTypes rebinds every slot to the
 * model's current map. The tests check the start bindings, the named slot constants, rebinding
 * under paging and mode changes, and which slots are disabled. They also check the texts, child
 * order, bounds, float layout constants and a rendered image of the surface over the panel's body.
 * The SurfaceLayout helpers are checked against the same tables, so the surface and the mapping
 * sheet cannot drift apart.
 */
#include <gtest/gtest.h>

#include "editor/look/VexaLookAndFeel.h"
#include "editor/panel/ContentComponent.h"
#include "editor/surface/MixerSection.h"
#include "mapping/MappingRules.h"
#include "ModelSupport.h"
#include "Rendering.h"

// The layout, ids and texts below are those of the device's panel drawing, written out
// by hand; none is computed by the code under test.

namespace
{
    // Caption column value for a slot with no caption showing its label; the binding test then
    // expects the control's label to be nullptr and captionShowingLabelOf to return this value.
    constexpr int none = -1;
    // Such slots are checked for the button kind and their own on-colour, not against
    // MappingRules::kindForCid.
    constexpr int idOnly = -2;   // kind column of controls that carry an id but no mapping

    // id is the control id shown at start, kind the expected CtKind as an int (or idOnly), caption
    // the index passed to getCaption (or none).
    struct SlotBinding { int id, kind, caption; };

    /** Slot by slot with every paging variable at its start value. */
    const SlotBinding startBindings[MixerSection::numControls] = {
        { 77, 1, 0 },  { 78, 1, 1 },  { 79, 1, 2 },  { 80, 1, 3 },                 //  0..3  knobs
        { 63, 0, 4 },  { 64, 0, 5 },  { 65, 0, 6 },  { 66, 0, 7 },                 //  4..7  buttons below them
        { 100, idOnly, none }, { 101, idOnly, none }, { 102, idOnly, none },       //  8..12 layers
        { 103, idOnly, none }, { 104, idOnly, none },
        { 76, 1, 13 }, { 62, 0, 14 },                                              // 13, 14 main knob and button
        { 105, idOnly, none },                                                     // 15 bank
        { 41, 0, none }, { 42, 0, none }, { 43, 0, none }, { 44, 0, none },        // 16..19
        { 106, idOnly, none },                                                     // 20 lock
        { 87, 3, none }, { 86, 0, none },                                          // 21 fader, 22 touch
        { 1, 0, none }, { 2, 0, none }, { 3, 0, none }, { 4, 0, none },            // 23..30 channel buttons
        { 5, 0, none }, { 6, 0, none }, { 7, 0, none }, { 8, 0, none },
        { 45, 0, none }, { 46, 0, none }, { 48, 0, none }, { 49, 0, none },        // 31..38
        { 50, 0, none }, { 51, 0, none }, { 52, 0, none }, { 53, 0, none },
        { 55, 0, none }, { 56, 0, none }, { 57, 0, none },                         // 39..44
        { 58, 0, none }, { 59, 0, none }, { 60, 0, none },
        { 47, 0, 16 },                                                             // 45
        { 0, idOnly, none },                                                       // 46 "Master"
        { 108, idOnly, none }, { 110, idOnly, none },                              // 47, 48
        { 109, idOnly, none }, { 111, idOnly, none },                              // 49, 50
        { 85, 2, none }, { 85, 2, none },                                          // 51, 52 jog halves
        { 67, 0, none },                                                           // 53
    };

    // Expected bounds of each control in surface coordinates, indexed by slot; the left edges of
    // the knob, layer and jog rows equal the integer part of the float constants checked in
    // LayoutConstantsInSinglePrecision, e.g. 276.78571 against 276.
    const juce::Rectangle<int> slotBounds[MixerSection::numControls] = {
        { 276, 42, 53, 32 }, { 371, 42, 53, 32 }, { 465, 42, 53, 32 }, { 560, 42, 53, 32 },
        { 278, 73, 50, 21 }, { 372, 73, 50, 21 }, { 467, 73, 50, 21 }, { 561, 73, 50, 21 },
        { 241, 153, 29, 29 }, { 312, 153, 29, 29 }, { 383, 153, 29, 29 }, { 454, 153, 29, 29 }, { 524, 153, 29, 29 },
        { 121, 42, 79, 48 }, { 124, 89, 75, 31 },
        { 36, 214, 60, 34 }, { 36, 256, 60, 34 }, { 36, 298, 60, 34 }, { 36, 340, 60, 34 }, { 36, 382, 60, 34 },
        { 52, 424, 29, 29 }, { 135, 284, 53, 69 }, { 135, 352, 53, 33 },
        { 225, 214, 60, 34 }, { 320, 214, 60, 34 }, { 414, 214, 60, 34 }, { 508, 214, 60, 34 },
        { 225, 256, 60, 34 }, { 320, 256, 60, 34 }, { 414, 256, 60, 34 }, { 508, 256, 60, 34 },
        { 225, 298, 60, 34 }, { 225, 340, 60, 34 }, { 320, 298, 60, 34 }, { 320, 340, 60, 34 },
        { 414, 298, 60, 34 }, { 414, 340, 60, 34 }, { 508, 298, 60, 34 }, { 508, 340, 60, 34 },
        { 603, 214, 60, 34 }, { 603, 256, 60, 34 }, { 603, 298, 60, 34 }, { 603, 340, 60, 34 },
        { 603, 382, 60, 34 }, { 603, 424, 60, 34 },
        { 241, 384, 29, 29 }, { 225, 424, 60, 34 },
        { 336, 384, 29, 29 }, { 336, 426, 29, 29 }, { 524, 384, 29, 29 }, { 524, 426, 29, 29 },
        { 399, 395, 45, 59 }, { 443, 395, 45, 59 }, { 399, 453, 90, 32 },
    };

    // Expected caption bounds, indexed by caption index; this is not the order in which the
    // captions are added as children.
    const juce::Rectangle<int> captionBounds[MixerSection::numCaptions] = {
        { 277, 28, 51, 15 }, { 372, 28, 51, 15 }, { 466, 28, 51, 15 }, { 561, 28, 51, 15 },
        { 277, 91, 51, 15 }, { 372, 91, 51, 15 }, { 466, 91, 51, 15 }, { 561, 91, 51, 15 },
        { 230, 140, 51, 15 }, { 301, 140, 51, 15 }, { 372, 140, 51, 15 }, { 443, 140, 51, 15 }, { 513, 140, 51, 15 },
        { 136, 28, 51, 15 }, { 136, 117, 51, 15 },
        { 41, 450, 51, 15 }, { 230, 410, 51, 15 }, { 136, 271, 51, 15 }, { 136, 382, 51, 15 },
        { 539, 412, 51, 15 }, { 418, 381, 51, 15 }, { 418, 482, 51, 15 },
    };

    // Slots 16..19 are the bank row, 20 the lock and 46 "Master" in startBindings; these and only
    // these must report isEnabled false.
    const int disabledSlots[] = { 16, 17, 18, 19, 20, 46 };

    /** The surface in a window-less parent that paints the editor panel's background
        behind it, placed where the panel places it. */
    /** The surface over the device's body, in the editor's look, as the panel draws it. */
    struct PanelBackdrop : juce::Component
    {
        // Members are initialised in declaration order, so look and page already exist when the
        // surface's constructor receives page here.
        explicit PanelBackdrop (MappingModel& model) : surface (model, page)
        {
            // The surface sets no look of its own here, so it picks up this parent's look, the one
            // the editor uses.
            setLookAndFeel (&look);
            addAndMakeVisible (surface);
            // The 64-pixel vertical offset is the one the rendering test adds to control centres
            // to find them in the image.
            surface.setBounds (0, 64, 901, 500);
            setSize (701, 580);
        }

        ~PanelBackdrop() override
        {
            // Detaches the look before the member look is destroyed after this body, so no
            // component still refers to it then.
            setLookAndFeel (nullptr);
        }

        void paint (juce::Graphics& g) override
        {
            // Paints the device body across the full width first; the surface child draws over it.
            ContentComponent::paintDeviceBody (g, getWidth());
        }

        VexaLookAndFeel look;
        SurfacePage page;   // before the surface, which reads it
        MixerSection surface;
    };

    // Returns the control ids of the given slots in the order listed; each slot must be in range,
    // since getControl's result is dereferenced.
    std::vector<int> idsOf (const MixerSection& surface, std::initializer_list<int> slots)
    {
        std::vector<int> ids;

        for (int slot : slots)
            ids.push_back (surface.getControl (slot)->getControlId());

        return ids;
    }
}

// Builds a surface on a fresh model and default paging; before any setBounds it reports its own
// size of 600 by 400.
TEST (MixerSection, BindsEverySlotAtStart)
{
    vexa::test::FreshModel model;
    SurfacePage page;
    MixerSection surface (*model, page);
    EXPECT_EQ (surface.getWidth(), 600);
    EXPECT_EQ (surface.getHeight(), 400);

    for (int slot = 0; slot < MixerSection::numControls; ++slot)
    {
        SCOPED_TRACE ("slot " + std::to_string (slot));
        const auto& expected = startBindings[slot];
        auto& control = *surface.getControl (slot);

        EXPECT_EQ (control.getControlId(), expected.id);
        // The label is the caption component itself for slots with a caption column, and nullptr
        // otherwise.
        EXPECT_EQ (control.getLabel(), expected.caption >= 0 ? surface.getCaption (expected.caption) : nullptr);
        // The panel's layout, which the mapping sheet reads too, says the same.
        EXPECT_EQ (SurfaceLayout::controlIdOn (slot, SurfacePage()), expected.id);
        EXPECT_EQ (SurfaceLayout::captionShowingLabelOf (slot), expected.caption);

        if (expected.kind == idOnly)
        {
            // Id-only controls are buttons whatever their id, and use a different on-colour from
            // mapped controls.
            EXPECT_EQ ((int) control.getKind(), CtKind::button);
            EXPECT_EQ (control.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff87cefa));
        }
        else
        {
            EXPECT_EQ ((int) control.getKind(), expected.kind);
            // The kind must also match what MappingRules derives from the id, so the surface and
            // the mapping rules agree.
            EXPECT_EQ ((int) control.getKind(), MappingRules::kindForCid (expected.id));
            EXPECT_EQ (control.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff6fbfff));

            // Bound to the entry of the current map itself: an edit reaches the document.
            control.setVal (control.getIntValue());
            EXPECT_EQ ((int) model->getCurrentMap().getControlById (expected.id)[Tags::value], control.getIntValue());
        }
    }
}

// SurfaceSlots names slots for the panel. zoomDirection is ordered by id, not by slot: entry 1 is
// id 109 at slot 49, and entry 2 is id 110 at slot 48.
TEST (MixerSection, NamedSlotsHoldTheControlsTheirNamesSay)
{
    // The panel's selection and paging address the surface by these names.
    const struct { int slot, id; const char* name; } cases[] = {
        { SurfaceSlots::firstKnob,            77, "knob 1" },
        { SurfaceSlots::firstKnob + 3,        80, "knob 4" },
        { SurfaceSlots::firstBelowKnob,       63, "button below knob 1" },
        { SurfaceSlots::firstBelowKnob + 3,   66, "button below knob 4" },
        { SurfaceSlots::firstLayer,          100, "layer 1" },
        { SurfaceSlots::firstLayer + 4,      104, "layer 5" },
        { SurfaceSlots::mainKnob,             76, "main knob" },
        { SurfaceSlots::belowMainKnob,        62, "button below the main knob" },
        { SurfaceSlots::bank,                105, "bank" },
        { SurfaceSlots::lock,                106, "lock" },
        { SurfaceSlots::fader,                87, "fader" },
        { SurfaceSlots::faderTouch,           86, "fader touch" },
        { SurfaceSlots::firstChannel,          1, "channel button 1" },
        { SurfaceSlots::firstChannel + 7,      8, "channel button 8" },
        { SurfaceSlots::firstRightColumn,     55, "right column, top" },
        { SurfaceSlots::record,               47, "record" },
        { SurfaceSlots::master,                0, "master" },
        { SurfaceSlots::zoomDirection[0],    108, "zoom/direction 1" },
        { SurfaceSlots::zoomDirection[1],    109, "zoom/direction 2" },
        { SurfaceSlots::zoomDirection[2],    110, "zoom/direction 3" },
        { SurfaceSlots::zoomDirection[3],    111, "zoom/direction 4" },
        { SurfaceSlots::leftJog,              85, "left jog half" },
        { SurfaceSlots::rightJog,             85, "right jog half" },
        { SurfaceSlots::belowJog,             67, "below the jog wheel" },
    };

    vexa::test::FreshModel model;
    SurfacePage page;
    MixerSection surface (*model, page);

    // The case's name is streamed into the failure message to identify the slot.
    for (const auto& c : cases)
        EXPECT_EQ (surface.getControl (c.slot)->getControlId(), c.id) << c.name;

    // The transport slots, in id order, show 41..53.
    for (int i = 0; i < (int) std::size (SurfaceSlots::transport); ++i)
        EXPECT_EQ (surface.getControl (SurfaceSlots::transport[i])->getControlId(), 41 + i) << "transport " << i;

    // oppositeJogHalf takes a jog half index, 0 or 1, and returns the slot of the other half.
    EXPECT_EQ (SurfaceSlots::oppositeJogHalf (0), SurfaceSlots::rightJog);
    EXPECT_EQ (SurfaceSlots::oppositeJogHalf (1), SurfaceSlots::leftJog);
}

TEST (MixerSection, PagingDecidesWhatThePagedControlsShow)
{
    // layer, bank and zoom are written into page; the vectors are the expected ids of channel
    // slots 23..30, knobs 0..3, buttons 4..7 and jog halves 51 and 52.
    struct Case
    {
        int layer; bool bank; int zoom;
        std::vector<int> channels, knobs, below, jog;
    };

    // Layer n shifts the channel ids by 8n, e.g. layer 4 gives 1 + 32 = 33 and layer 2 gives 17.
    // The bank swaps 77..80 for 81..84 and 63..66 for 72..75. Zoom 1 and 2 give 68/69, zoom 3 and
    // 4 give 70/71, and zoom 0 keeps 85 on both halves. The last case returns to the start state
    // to show that rebinding back works.
    const Case cases[] = {
        { 0, false, 0, { 1, 2, 3, 4, 5, 6, 7, 8 },         { 77, 78, 79, 80 }, { 63, 64, 65, 66 }, { 85, 85 } },
        { 4, false, 0, { 33, 34, 35, 36, 37, 38, 39, 40 }, { 77, 78, 79, 80 }, { 63, 64, 65, 66 }, { 85, 85 } },
        { 0, true,  0, { 1, 2, 3, 4, 5, 6, 7, 8 },         { 81, 82, 83, 84 }, { 72, 73, 74, 75 }, { 85, 85 } },
        { 0, false, 1, { 1, 2, 3, 4, 5, 6, 7, 8 },         { 77, 78, 79, 80 }, { 63, 64, 65, 66 }, { 68, 69 } },
        { 0, false, 2, { 1, 2, 3, 4, 5, 6, 7, 8 },         { 77, 78, 79, 80 }, { 63, 64, 65, 66 }, { 68, 69 } },
        { 0, false, 3, { 1, 2, 3, 4, 5, 6, 7, 8 },         { 77, 78, 79, 80 }, { 63, 64, 65, 66 }, { 70, 71 } },
        { 2, true,  4, { 17, 18, 19, 20, 21, 22, 23, 24 }, { 81, 82, 83, 84 }, { 72, 73, 74, 75 }, { 70, 71 } },
        { 0, false, 0, { 1, 2, 3, 4, 5, 6, 7, 8 },         { 77, 78, 79, 80 }, { 63, 64, 65, 66 }, { 85, 85 } },
    };

    vexa::test::FreshModel model;
    SurfacePage page;
    MixerSection surface (*model, page);

    // One view, rebound after each change of the paging state, as the editor panel does.
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("layer " + std::to_string (c.layer) + " bank " + std::to_string (c.bank) + " zoom " + std::to_string (c.zoom));
        page.layer = c.layer;
        page.knobsFiveToEight = c.bank;
        page.zoomDirection = c.zoom;
        // Rebinding happens in setButtonTypes, so the checks below run only after it.
        surface.setButtonTypes();

        EXPECT_EQ (idsOf (surface, { 23, 24, 25, 26, 27, 28, 29, 30 }), c.channels);
        EXPECT_EQ (idsOf (surface, { 0, 1, 2, 3 }), c.knobs);
        EXPECT_EQ (idsOf (surface, { 4, 5, 6, 7 }), c.below);
        EXPECT_EQ (idsOf (surface, { 51, 52 }), c.jog);
        // The unpaged slots (main knob, its button, fader, touch, record, master, below jog) keep
        // their ids in every paging state.
        EXPECT_EQ (idsOf (surface, { 13, 14, 21, 22, 45, 46, 53 }), (std::vector<int> { 76, 62, 87, 86, 47, 0, 67 }));

        for (int slot = 0; slot < MixerSection::numControls; ++slot)
        {
            const int id = surface.getControl (slot)->getControlId();
            // No slot shows ids 54, 61 or 107 in any of these states; 54 and 61 reappear below as
            // map entries no control shows.
            EXPECT_TRUE (id != 54 && id != 61 && id != 107) << "slot " << slot << " shows id " << id;
        }
    }

    // Labels follow the rebinding: knob 81 sends controller 20, shown on its caption.
    page.knobsFiveToEight = true;
    surface.setButtonTypes();
    EXPECT_EQ (surface.getCaption (0)->getText(), "CC20");
}

TEST (MixerSection, OnlyTheLockTheMasterAndTheBankButtonsOfTheDeviceAreDisabled)
{
    vexa::test::FreshModel model;
    SurfacePage page;
    MixerSection surface (*model, page);

    for (int slot = 0; slot < MixerSection::numControls; ++slot)
    {
        // A slot counts as disabled exactly when it appears in disabledSlots.
        const bool disabled = std::find (std::begin (disabledSlots), std::end (disabledSlots), slot) != std::end (disabledSlots);
        auto& control = *surface.getControl (slot);
        bool self = false, children = false;
        // Both flags are output parameters filled by the call.
        control.getInterceptsMouseClicks (self, children);

        EXPECT_EQ (control.isEnabled(), ! disabled) << "slot " << slot;
        // A disabled one takes the mouse's hover for its tooltip (why it is disabled); as a
        // disabled button, it ignores the click.
        EXPECT_TRUE (self) << "slot " << slot;
        // Only the enabled controls let clicks reach their children.
        EXPECT_EQ (children, ! disabled) << "slot " << slot;
        EXPECT_TRUE (control.isVisible());
    }

    // The disabled buttons of the device's bank row still show what they send.
    EXPECT_EQ (surface.getControl (16)->getButtonText(), " C(3)");   // id 41, note 48
    EXPECT_EQ (surface.getControl (19)->getButtonText(), " B(2)");   // id 44, note 47
}

TEST (MixerSection, TextsOfControlsAndCaptionsAfterBinding)
{
    vexa::test::FreshModel model;
    // Selects the reference whose names the label texts below expect, e.g. "Mon.1" for button id
    // 63.
    model->setCurrentReference (CtRefs (CtRefs::steinberg));
    SurfacePage page;
    MixerSection surface (*model, page);

    // Captions attached to a control show its label; the others keep their text.
    const std::pair<int, const char*> captions[] = {
        { 0, "CC16" }, { 1, "CC17" }, { 2, "CC18" }, { 3, "CC19" },
        { 4, "Mon.1" }, { 5, "Mon.2" }, { 6, "Mon.3" }, { 7, "Mon.4" },
        { 8, "Layer1" }, { 9, "Layer2" }, { 10, "Layer3" }, { 11, "Layer4" }, { 12, "Layer5" },
        { 13, "CC16" }, { 14, "Mon.1" }, { 15, "Lock" }, { 16, "Rec.1" },
        { 17, "Fader" }, { 18, "Touch" }, { 19, "Zoom" }, { 20, "Jog" }, { 21, "Enter" },
    };

    // Converted to std::string so that the comparison with the C string compares text.
    for (auto [index, text] : captions)
        EXPECT_EQ (surface.getCaption (index)->getText().toStdString(), text) << "caption " << index;

    // A bound control without a caption shows its label in place of its initial text;
    // one with a caption, an id-only control and "Master" keep theirs.
    const std::pair<int, const char*> controls[] = {
        { 0, "" }, { 4, "" }, { 13, "" }, { 14, "" }, { 45, "" },
        { 8, "" }, { 15, "(5-8)" }, { 20, "" }, { 46, "Master" },
        { 47, "||" }, { 48, "=" }, { 49, "||" }, { 50, "=" },
        { 16, "1<" }, { 17, ">1" }, { 18, "<<8" }, { 19, "8>>" },
        { 21, "PB.1" }, { 22, "Touch.1" }, { 23, "Flip" }, { 30, "Motors" },
        { 31, "Mute.1" }, { 32, "Solo.1" }, { 36, "Play" }, { 38, "Record" },
        { 39, "Page<<" }, { 44, "FX-Send" }, { 51, "CC60" }, { 52, "CC60" }, { 53, "Scrub" },
    };

    for (auto [slot, text] : controls)
        EXPECT_EQ (surface.getControl (slot)->getButtonText().toStdString(), text) << "slot " << slot;
}

TEST (MixerSection, CaptionsLookAndLieBelowTheControls)
{
    vexa::test::FreshModel model;
    SurfacePage page;
    MixerSection surface (*model, page);
    // Captions are added as children in index order except that 17 and 18 come before 16, so child
    // 16 is caption 17 and child 18 is caption 16.
    const int creationOrder[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 16, 19, 20, 21 };

    // 22 captions plus 54 controls; ASSERT stops the test here so that the child indices used
    // below stay in range.
    ASSERT_EQ (surface.getNumChildComponents(), 76);

    for (int i = 0; i < MixerSection::numCaptions; ++i)
    {
        auto* caption = surface.getCaption (creationOrder[i]);
        EXPECT_EQ (surface.getChildComponent (i), caption) << "child " << i;
        EXPECT_EQ (caption->getName(), "new label");
        EXPECT_FLOAT_EQ (caption->getFont().getHeight(), 15.0f);
        EXPECT_EQ (caption->getFont().getTypefaceStyle(), "Regular");
        EXPECT_EQ (caption->getJustificationType().getFlags(), 36);
        EXPECT_FALSE (caption->isEditableOnSingleClick() || caption->isEditableOnDoubleClick());
        EXPECT_EQ (caption->findColour (juce::Label::textColourId), juce::Colours::black);
        EXPECT_EQ (caption->findColour (juce::Label::backgroundColourId), juce::Colour (0x0affffff));
    }

    for (int slot = 0; slot < MixerSection::numControls; ++slot)
    {
        // The controls follow all captions as children, in slot order.
        EXPECT_EQ (surface.getChildComponent (MixerSection::numCaptions + slot), surface.getControl (slot)) << "slot " << slot;
        EXPECT_TRUE (surface.getControl (slot)->getName().isEmpty());
    }
}

TEST (MixerSection, SlotsAndCaptionsSitWhereTheDrawingPutsThem)
{
    vexa::test::FreshModel model;
    SurfacePage page;
    MixerSection surface (*model, page);
    surface.setBounds (0, 64, 901, 500);   // the bounds do not depend on the view's size

    for (int slot = 0; slot < MixerSection::numControls; ++slot)
    {
        EXPECT_EQ (surface.getControl (slot)->getBounds(), slotBounds[slot]) << "slot " << slot;
        // The layout table that the mapping sheet reads must give the same bounds as the placed
        // control.
        EXPECT_EQ (SurfaceLayout::controlSlots()[(size_t) slot].bounds, slotBounds[slot]) << "slot " << slot;
    }

    for (int index = 0; index < MixerSection::numCaptions; ++index)
    {
        EXPECT_EQ (surface.getCaption (index)->getBounds(), captionBounds[index]) << "caption " << index;
        EXPECT_EQ (SurfaceLayout::captions()[(size_t) index].bounds, captionBounds[index]) << "caption " << index;
    }
}

// EXPECT_EQ on float is exact, so each constant must equal the double rounded to float; e.g. knob
// spacing is 371.21429 - 276.78571 = 94.42858.
TEST (MixerSection, LayoutConstantsInSinglePrecision)
{
    using namespace SurfaceLayout;

    const std::pair<float, double> constants[] = {
        { mainKnobLeft, 121.89286 }, { belowMainKnobLeft, 124.14286 }, { firstKnobLeft, 276.78571 }, { firstBelowKnobLeft, 278.28571 },
        { leftJogHalfLeft, 399.32858 }, { rightJogHalfLeft, 443.92859 }, { belowJogLeft, 399.57858 }, { firstLayerLeft, 241.57144 },
        { knobLeft (0), 276.78571 }, { knobLeft (1), 371.21429 }, { knobLeft (2), 465.64288 }, { knobLeft (3), 560.07147 },
        { belowKnobLeft (0), 278.28571 }, { belowKnobLeft (1), 372.71429 }, { belowKnobLeft (2), 467.14288 }, { belowKnobLeft (3), 561.57147 },
        { layerLeft (0), 241.57144 }, { layerLeft (1), 312.39288 }, { layerLeft (2), 383.21429 }, { layerLeft (3), 454.03571 }, { layerLeft (4), 524.85712 },
        { knobCaptionLeft (0), 277.78571 }, { knobCaptionLeft (3), 561.07147 }, { belowKnobCaptionLeft (0), 277.78571 }, { belowKnobCaptionLeft (3), 561.07147 },
        { layerCaptionLeft (0), 230.57144 }, { layerCaptionLeft (4), 513.85712 },
        { mainKnobCaptionLeft, 136.14286 }, { belowMainKnobCaptionLeft, 136.14286 }, { jogCaptionLeft, 418.42859 }, { enterCaptionLeft, 418.42859 },
    };

    for (size_t i = 0; i < std::size (constants); ++i)
        EXPECT_EQ (constants[i].first, (float) constants[i].second) << "constant " << i;
}

TEST (MixerSection, EveryRebindingRegeneratesTheCurrentMap)
{
    vexa::test::FreshModel model;
    auto& tables = model->getWorkingTables();
    SurfacePage page;
    MixerSection surface (*model, page);
    // map keeps referring to the map that is current here; after the later mode change it still
    // points at this map.
    auto map = model->getCurrentMap();

    // Entries no control shows are rewritten too, and a value that only the document
    // holds gives way to the working table.
    for (int id : { 54, 61, 5 })
        map.getControlById (id).setProperty (Tags::value, 9, nullptr);

    // Changes the working table row the code names for the main knob (id 76), so rebinding should
    // carry 30 into the map and onto caption 13 as "CC30".
    tables.mackieRows[75][2] = 30;   // the main knob's controller
    surface.setButtonTypes();

    // Rebinding overwrites every 9 with the working table's value: 100, 104 and 51.
    EXPECT_EQ ((int) map.getControlById (54)[Tags::value], 100);
    EXPECT_EQ ((int) map.getControlById (61)[Tags::value], 104);
    EXPECT_EQ ((int) map.getControlById (5)[Tags::value], 51);
    EXPECT_EQ ((int) map.getControlById (76)[Tags::value], 30);
    EXPECT_EQ (surface.getCaption (13)->getText(), "CC30");

    // After a change of mode the controls show and edit the new current map.
    model->setCurrentMode (CtMode (CtMode::proTools));
    surface.setButtonTypes();
    EXPECT_EQ (surface.getControl (23)->getButtonText(), "Edit");
    EXPECT_EQ (surface.getCaption (0)->getText(), "Pan.1");
    EXPECT_EQ (surface.getControl (21)->getButtonText(), "Vol.1");

    // setVal writes into the new current map only: the old map keeps 50 for id 1, and the button
    // text follows the new value, from "Edit" to "Mix".
    surface.getControl (23)->setVal (56);
    EXPECT_EQ ((int) model->getCurrentMap().getControlById (1)[Tags::value], 56);
    EXPECT_EQ ((int) map.getControlById (1)[Tags::value], 50) << "the Mackie map is left alone";
    EXPECT_EQ (surface.getControl (23)->getButtonText(), "Mix");
}

TEST (MixerSection, RendersEveryLabelInPlace)
{
    vexa::test::FreshModel model;
    model->setCurrentReference (CtRefs (CtRefs::steinberg));
    PanelBackdrop panel (*model);

    // Only checks that the image could be written; the pixel checks follow.
    const auto image = vexa::test::renderComponent (panel);
    EXPECT_TRUE (vexa::test::savePng (image, "surface.png").existsAsFile());

    // A channel button is drawn in the control's dark colour, over the lighter frame.
    const auto centre = panel.surface.getControl (23)->getBounds().getCentre() + juce::Point<int> (0, 64);
    // 20 pixels left of the centre stays inside the 60-pixel-wide channel button. Point (20, 150)
    // is left of every slot, where only the device's frame is drawn.
    EXPECT_LT (image.getPixelAt (centre.x - 20, centre.y).getBrightness(), 0.4f);
    EXPECT_GT (image.getPixelAt (20, 150).getBrightness(), 0.7f);

    // The same surface in User Define HUI, on layer 3, bank 5-8 and a zoom/direction pair.
    model->setCurrentMode (CtMode (CtMode::usrdefHui));
    panel.page.layer = 2;
    panel.page.knobsFiveToEight = true;
    panel.page.zoomDirection = 3;
    panel.surface.setButtonTypes();
    // The second render is only checked for being written after rebinding.
    EXPECT_TRUE (vexa::test::savePng (vexa::test::renderComponent (panel), "surface-hui-paged.png").existsAsFile());
}
