/*
 * Checks slot and panel tooltips through the EditorPanel fixture, renamed Tooltips here. A slot's
 * tooltip names the control, what it sends in the current mode and reference, and its shown label.
 * It follows an edit at once. Every slot and panel control has one, and a disabled selector's
 * tooltip gives the reason.
 */
#include "EditorPanelFixture.h"

namespace vexa::test
{

using Tooltips = EditorPanel;

TEST_F (Tooltips, NameThePhysicalControlAndWhatItSendsInFull)
{
    struct Case { int mode; int refs; int slot; int zoom; const char* tooltip; };
    // The MCP rows give the message in MIDI terms and a "Shown as" line that follows the
    // reference. The proTools rows give the HUI function with zone and port instead. With zoom 1
    // the jog half's first line names its zoom/direction pair.
    const Case cases[] = {
        { CtMode::mackie,    CtRefs::midiValues, channel1Slot, 0, "Channel button 1, layer 1\nNote 50 (D3), channel 1\nShown as: D(3)" },
        { CtMode::mackie,    CtRefs::steinberg,  channel1Slot, 0, "Channel button 1, layer 1\nNote 50 (D3), channel 1\nShown as: Flip" },
        { CtMode::mackie,    CtRefs::midiValues, leftJogSlot,  0, "Jog wheel, left half\nControl change 60, channel 1\nShown as: CC60" },
        { CtMode::mackie,    CtRefs::midiValues, rightJogSlot, 0, "Jog wheel, right half\nControl change 60, channel 1\nShown as: CC60" },
        { CtMode::mackie,    CtRefs::midiValues, faderSlot,    0, "Fader\nPitch bend, channel 1\nShown as: PB.1" },
        { CtMode::proTools,  CtRefs::midiValues, channel1Slot, 0, "Channel button 1, layer 1\nHUI function Edit, zone 0x09, port 0x41" },
        { CtMode::proTools,  CtRefs::midiValues, leftJogSlot,  1, "Jog wheel, left half (zoom/direction 1 or 2)\nHUI function Up, zone 0x0d, port 0x40" },
    };

    for (const auto& c : cases)
    {
        model->setCurrentMode (c.mode);
        model->setCurrentReference (c.refs);
        state().page.zoomDirection = c.zoom;
        // The model and state were set directly, so the panel is refreshed before the tooltips are
        // read.
        panel->refreshFromModel();

        EXPECT_EQ (slot (c.slot).getTooltip(), c.tooltip) << "mode " << c.mode << " slot " << c.slot;
    }
}

TEST_F (Tooltips, FollowAnEditAtOnce)
{
    chooseMode (CtMode::usrdefMcp);
    clickSlot (channel1Slot);
    // The slot is edited directly, and its tooltip must show channel 5 with no refresh in between.
    slot (channel1Slot).setChan (5);
    EXPECT_TRUE (slot (channel1Slot).getTooltip().contains (", channel 5")) << slot (channel1Slot).getTooltip();
}

TEST_F (Tooltips, EveryControlOfTheSurfaceAndPanelHasOne)
{
    for (int index = 0; index < MixerSection::numControls; ++index)
    {
        auto& control = slot (index);
        EXPECT_TRUE (control.getTooltip().isNotEmpty()) << "slot " << index;

        // The disabled paging buttons, the lock and Master take no clicks: they say why,
        // and the mouse's hover reaches them for that.
        if (! control.isEnabled())
        {
            // A disabled slot must say why it cannot be clicked.
            EXPECT_TRUE (control.getTooltip().contains ("Not editable here") || control.getTooltip().contains ("on the device itself"))
                << "slot " << index << ": " << control.getTooltip();
            bool hovers = false, children = false;
            control.getInterceptsMouseClicks (hovers, children);
            // It still has to take the mouse, since without hover its tooltip could never appear.
            EXPECT_TRUE (hovers) << "slot " << index;
        }
    }

    // Slot 16 is the channel left button, which sends note 48 in the factory table checked in
    // ControlNames.
    EXPECT_TRUE (slot (16).getTooltip().startsWith ("Channel left button\nNote 48")) << slot (16).getTooltip();

    struct Described { juce::SettableTooltipClient* client; const char* mentions; };
    const Described described[] = {
        { &commandButtons().saveButton, "Ctrl+S" }, { &commandButtons().loadButton, "Ctrl+O" },
        { &commandButtons().sendButton, "key S" }, { &commandButtons().firmwareButton, "key U" },
        { &commandButtons().connectButton, "MIDI output" }, { &modelSelectors().modeBox, "mode" },
        { &modelSelectors().protocolBox, "MCP or HUI" }, { &attributeSelectors().functionBox, "selected control" },
    };

    // Each panel control's tooltip names its shortcut or what it acts on.
    for (const auto& d : described)
        EXPECT_TRUE (d.client->getTooltip().contains (d.mentions)) << d.client->getTooltip();
}

TEST_F (Tooltips, ADisabledSelectorSaysWhy)
{
    // A factory map: nothing of it can be changed, and the tooltips say so.
    model->setCurrentMode (CtMode::logic);
    panel->refreshFromModel();
    clickSlot (channel1Slot);

    for (auto* box : { (juce::ComboBox*) &attributeSelectors().typeBox, (juce::ComboBox*) &attributeSelectors().channelBox,
                       (juce::ComboBox*) &modelSelectors().protocolBox, (juce::ComboBox*) &modelSelectors().referencesBox })
    {
        ASSERT_FALSE (box->isEnabled());
        // The reason follows on a new line, in parentheses.
        EXPECT_TRUE (box->getTooltip().contains ("\n(")) << box->getTooltip();
    }

    EXPECT_TRUE (attributeSelectors().typeBox.getTooltip().contains ("choose \"User Define\"")) << attributeSelectors().typeBox.getTooltip();

    // In User Define they are enabled, and the reason goes.
    chooseMode (CtMode::usrdefMcp);
    ASSERT_TRUE (attributeSelectors().typeBox.isEnabled());
    // Once the selector is enabled, the reason line is gone.
    EXPECT_FALSE (attributeSelectors().typeBox.getTooltip().contains ("\n(")) << attributeSelectors().typeBox.getTooltip();
}

} // namespace vexa::test
