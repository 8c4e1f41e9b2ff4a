#include "EditorPanelFixture.h"

namespace vexa::test
{

using Tooltips = EditorPanel;

TEST_F (Tooltips, NameThePhysicalControlAndWhatItSendsInFull)
{
    struct Case { int mode; int refs; int slot; int zoom; const char* tooltip; };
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
        model->setCtMode (c.mode);
        model->setCtRefs (c.refs);
        iSelDireZoomLastime = c.zoom;
        panel->stabilize_controls();

        EXPECT_EQ (slot (c.slot).getTooltip(), c.tooltip) << "mode " << c.mode << " slot " << c.slot;
    }
}

TEST_F (Tooltips, FollowAnEditAtOnce)
{
    chooseMode (CtMode::usrdefMcp);
    clickSlot (channel1Slot);
    slot (channel1Slot).setChan (5);
    EXPECT_TRUE (slot (channel1Slot).getTooltip().contains (", channel 5")) << slot (channel1Slot).getTooltip();
}

TEST_F (Tooltips, EveryControlOfTheSurfaceAndPanelHasOne)
{
    for (int index = 0; index < MixerSection::numControls; ++index)
    {
        auto& control = slot (index);

        // The disabled paging buttons and Master take no clicks, so they show no tooltip either.
        if (control.isEnabled())
            EXPECT_TRUE (control.getTooltip().isNotEmpty()) << "slot " << index;
    }

    struct Described { juce::SettableTooltipClient* client; const char* mentions; };
    const Described described[] = {
        { &panel->getSaveButton(), "Ctrl+S" }, { &panel->getLoadButton(), "Ctrl+O" },
        { &panel->getSendButton(), "key S" }, { &panel->getFirmwareButton(), "key U" },
        { &panel->getConnectButton(), "MIDI output" }, { &panel->getModeBox(), "mode" },
        { &panel->getPtclBox(), "MCP or HUI" }, { &panel->getFuncBox(), "selected control" },
    };

    for (const auto& d : described)
        EXPECT_TRUE (d.client->getTooltip().contains (d.mentions)) << d.client->getTooltip();
}

} // namespace vexa::test
