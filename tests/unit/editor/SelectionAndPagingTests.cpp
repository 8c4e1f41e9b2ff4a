#include "EditorPanelFixture.h"

// Slots and ids are those of the device's panel drawing, written out by hand.

using vexa::test::EditorPanel;

namespace
{
    /** Ids shown by a run of slots. */
    std::vector<int> idsOf (EditorPanel& test, int firstSlot, int count)
    {
        std::vector<int> ids;
        for (int s = firstSlot; s < firstSlot + count; ++s)
            ids.push_back (test.slot (s).getControlId());
        return ids;
    }

    /** Slots whose toggle state is on. */
    std::vector<int> litSlots (EditorPanel& test)
    {
        std::vector<int> lit;
        for (int s = 0; s < MixerSection::numControls; ++s)
            if (test.slot (s).getToggleState())
                lit.push_back (s);
        return lit;
    }
}

//==============================================================================
TEST_F (EditorPanel, ThePageTheSurfaceShowsIsAlwaysLit)
{
    // At start: layer 1, nothing else.
    EXPECT_EQ (litSlots (*this), (std::vector<int> { layer1Slot }));

    // Whatever is selected afterwards, the active layer, the (5-8) bank and the active
    // zoom/direction button stay lit; a change of mode keeps them so.
    clickSlot (layer1Slot + 2);
    clickSlot (bankSlot);
    clickSlot (zoom3Slot);
    clickSlot (faderSlot);
    EXPECT_EQ (litSlots (*this), (std::vector<int> { layer1Slot + 2, bankSlot, faderSlot, zoom3Slot }));

    chooseMode (CtMode::usrdefMcp);
    EXPECT_TRUE (slot (layer1Slot + 2).getToggleState());
    EXPECT_TRUE (slot (bankSlot).getToggleState());
    EXPECT_TRUE (slot (zoom3Slot).getToggleState());
}

TEST_F (EditorPanel, ChannelButtonsPageThroughTheLayersKeepingThePosition)
{
    clickSlot (layer1Slot + 1);   // layer 2
    EXPECT_EQ (state().page.layer, 1);
    EXPECT_EQ (idsOf (*this, channel1Slot, 8), (std::vector<int> { 9, 10, 11, 12, 13, 14, 15, 16 }));

    clickSlot (channel1Slot + 2);   // channel button 3
    EXPECT_EQ (selectedId(), 11);
    EXPECT_EQ (state().lastChannelPosition, 2);
    EXPECT_EQ (litSlots (*this), (std::vector<int> { layer1Slot + 1, channel1Slot + 2 }));

    clickSlot (layer1Slot + 3);   // layer 4: same position
    EXPECT_EQ (idsOf (*this, channel1Slot, 8), (std::vector<int> { 25, 26, 27, 28, 29, 30, 31, 32 }));
    EXPECT_EQ (selectedId(), 27);
    EXPECT_EQ (selected(), &slot (channel1Slot + 2));
    EXPECT_EQ (litSlots (*this), (std::vector<int> { layer1Slot + 3, channel1Slot + 2 }));

    // The selectors show the newly selected control: control 27 is note 82 in Mackie.
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 82);

    // The rebound buttons are bound to the current map: an edit reaches the document.
    chooseMode (CtMode::usrdefMcp);
    EXPECT_EQ (selectedId(), 27);
    chooseIndex (attributeSelectors().functionBox, 90);
    EXPECT_EQ ((int) node (27)[Tags::value], 90);

    // A change of mode rebinds the surface in line with the layer.
    EXPECT_EQ (idsOf (*this, channel1Slot, 8), (std::vector<int> { 25, 26, 27, 28, 29, 30, 31, 32 }));
}

TEST_F (EditorPanel, BankTogglePagesKnobsAndTheButtonsBelowThem)
{
    clickSlot (knob2Slot);
    EXPECT_EQ (selectedId(), 78);
    EXPECT_EQ (state().lastKnobColumn, 1);
    EXPECT_FALSE (slot (bankSlot).getToggleState());

    clickSlot (bankSlot);
    EXPECT_TRUE (state().page.knobsFiveToEight);
    EXPECT_TRUE (slot (bankSlot).getToggleState());
    EXPECT_EQ (idsOf (*this, knob1Slot, 4), (std::vector<int> { 81, 82, 83, 84 }));
    EXPECT_EQ (idsOf (*this, below1Slot, 4), (std::vector<int> { 72, 73, 74, 75 }));
    EXPECT_EQ (selectedId(), 82);
    EXPECT_EQ (litSlots (*this), (std::vector<int> { knob2Slot, layer1Slot, bankSlot }));

    // A knob-area control keeps the bank button lit while bank 5-8 shows.
    clickSlot (below1Slot + 3);   // id 75: column 7
    EXPECT_EQ (selectedId(), 75);
    EXPECT_EQ (state().lastKnobColumn, 7);
    EXPECT_EQ (litSlots (*this), (std::vector<int> { below1Slot + 3, layer1Slot, bankSlot }));

    clickSlot (bankSlot);
    EXPECT_FALSE (state().page.knobsFiveToEight);
    EXPECT_FALSE (slot (bankSlot).getToggleState());
    EXPECT_EQ (idsOf (*this, knob1Slot, 8), (std::vector<int> { 77, 78, 79, 80, 63, 64, 65, 66 }));
    EXPECT_EQ (selectedId(), 66);

    clickSlot (knob2Slot);
    clickSlot (bankSlot);
    clickSlot (bankSlot);
    EXPECT_EQ (selectedId(), 78);
}

TEST_F (EditorPanel, ZoomDirectionButtonsSwitchTheJogHalvesBetweenPairs)
{
    const struct { int zoomSlot; int left, right; int zoom; } cases[] = {
        { zoom1Slot, 68, 69, 1 },   // id 108
        { zoom2Slot, 68, 69, 2 },   // id 109
        { zoom3Slot, 70, 71, 3 },   // id 110
        { zoom4Slot, 70, 71, 4 },   // id 111
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.zoom);
        clickSlot (c.zoomSlot);
        EXPECT_EQ (state().page.zoomDirection, c.zoom);
        EXPECT_EQ (slot (leftJogSlot).getControlId(), c.left);
        EXPECT_EQ (slot (rightJogSlot).getControlId(), c.right);
        EXPECT_EQ (selectedId(), c.left);   // the half last selected: the left one
        EXPECT_EQ (litSlots (*this), (std::vector<int> { layer1Slot, c.zoomSlot, leftJogSlot }));
    }

    // The right half of a pair; its zoom/direction button stays lit.
    clickSlot (rightJogSlot);
    EXPECT_EQ (selectedId(), 71);
    EXPECT_EQ (state().lastJogHalf, 1);
    EXPECT_EQ (litSlots (*this), (std::vector<int> { layer1Slot, zoom4Slot, rightJogSlot }));

    // Pressed again, the button switches off: both halves show the jog wheel and light.
    clickSlot (zoom4Slot);
    EXPECT_EQ (state().page.zoomDirection, 0);
    EXPECT_EQ (slot (leftJogSlot).getControlId(), 85);
    EXPECT_EQ (slot (rightJogSlot).getControlId(), 85);
    EXPECT_EQ (litSlots (*this), (std::vector<int> { layer1Slot, leftJogSlot, rightJogSlot }));
    EXPECT_EQ (selectedId(), 85);
    EXPECT_EQ (selected(), &slot (leftJogSlot));   // the first control with that id

    // A new pair selects the half last chosen: the right one.
    clickSlot (zoom1Slot);
    EXPECT_EQ (selectedId(), 69);
}

TEST_F (EditorPanel, JogHalfWithoutZoomSelectsTheJogWheelAndLightsBothHalves)
{
    clickSlot (rightJogSlot);
    EXPECT_EQ (selectedId(), 85);
    EXPECT_EQ (selected(), &slot (leftJogSlot));
    EXPECT_EQ (litSlots (*this), (std::vector<int> { layer1Slot, leftJogSlot, rightJogSlot }));

    // The selectors show the jog wheel: controller 60 on channel 1.
    EXPECT_EQ (attributeSelectors().typeBox.getText(), "2) CC");
    EXPECT_EQ (attributeSelectors().channelBox.getText(), "1");
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 60);
}

TEST_F (EditorPanel, OtherControlsSelectThemselvesAndDisabledOnesCannotBeClicked)
{
    clickSlot (faderSlot);
    EXPECT_EQ (selectedId(), 87);
    EXPECT_EQ (litSlots (*this), (std::vector<int> { layer1Slot, faderSlot }));

    // Slots 16..20 and "Master" are disabled: a click never reaches the panel.
    for (int disabled : { 16, 17, 18, 19, 20, 46 })
    {
        clickSlot (disabled);
        EXPECT_EQ (selectedId(), 87) << "slot " << disabled;
        EXPECT_FALSE (slot (disabled).getToggleState());
    }

    // The lock button is a control without a mapping: selected, but the selectors stay.
    slot (lockSlot).setEnabled (true);
    clickSlot (lockSlot);
    EXPECT_EQ (state().selectedControlId, 106);
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 0);   // still the fader's: pitch bend number 0
    EXPECT_EQ (attributeSelectors().typeBox.getText(), "3) PitchBend");
}

TEST_F (EditorPanel, TwoPanelsSideBySidePageAndSelectOnTheirOwn)
{
    FreshModel otherModel;
    ContentComponent other (*otherModel);

    clickSlot (layer1Slot + 2);
    clickSlot (bankSlot);
    clickSlot (zoom3Slot);
    clickSlot (channel1Slot + 1);

    EXPECT_EQ (state().page.layer, 2);
    EXPECT_TRUE (state().page.knobsFiveToEight);
    EXPECT_EQ (state().page.zoomDirection, 3);
    EXPECT_EQ (state().selectedControlId, 18);
    EXPECT_EQ (slot (channel1Slot).getControlId(), 17);

    // The other panel is still as it opened: first page, nothing selected.
    EXPECT_TRUE (other.getSurfaceSelection().getState().page == SurfacePage());
    EXPECT_EQ (other.getSurfaceSelection().getState().selectedControlId, 0);
    EXPECT_EQ (other.getSurfaceSelection().getSurface().getControl (channel1Slot)->getControlId(), 1);
    EXPECT_EQ (other.getSurfaceSelection().getSurface().getControl (leftJogSlot)->getControlId(), 85);
    EXPECT_EQ (other.getSurfaceSelection().getSelectedControl(), nullptr);
}

TEST (PanelState, ResetReturnsSelectionTestModeAndPagingToTheirStart)
{
    PanelState state;
    state.selectedControlId = 27;
    state.lastChannelPosition = 2;
    state.lastKnobColumn = 7;
    state.lastJogHalf = 1;
    state.testMode = true;
    state.page.layer = 3;
    state.page.knobsFiveToEight = true;
    state.page.zoomDirection = 4;

    state.reset();

    EXPECT_EQ (state.selectedControlId, 0);
    EXPECT_EQ (state.lastChannelPosition, 0);
    EXPECT_EQ (state.lastKnobColumn, 0);
    EXPECT_EQ (state.lastJogHalf, 0);
    EXPECT_FALSE (state.testMode);
    EXPECT_EQ (state.page.layer, 0);
    EXPECT_FALSE (state.page.knobsFiveToEight);
    EXPECT_EQ (state.page.zoomDirection, 0);
}
