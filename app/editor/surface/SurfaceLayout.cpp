/*
 * Holds the fixed tables of the surface's drawing. For each slot the table gives what it shows,
 * its position within that group, the kind used for its label, its bounds, its placeholder text
 * and whether it takes clicks. For each caption it gives the text, the bounds and the slot whose
 * label the caption shows. controlIdOn turns a slot and a page into a control id, so knob-area
 * slots follow the bank, channel buttons follow the layer and jog halves follow the
 * zoom/direction. captionShowingLabelOf and placeholderTextOf search and combine the two tables;
 * both tables are built once on first use.
 */
#include "editor/surface/SurfaceLayout.h"

namespace SurfaceLayout
{
    /** Bounds whose left edge comes from one of the drawing's positions, cut toward zero. */
    static juce::Rectangle<int> fromLeftEdge (float left, int y, int width, int height)
    {
        // The cast cuts toward zero: a left of 42.7 gives 42, and one of -0.5 gives 0.
        return { (int) left, y, width, height };
    }

    const std::array<ControlSlot, SurfaceSlots::numSlots>& controlSlots()
    {
        using S = Shows;
        // The row index is the slot number (the trailing numbers mark some of them). The second
        // field is the offset within the group's id range, not the order on screen. For example,
        // the record button at slot 45 has transport position 6, so it gets transport.first + 6,
        // between slot 32 (5) and slot 33 (7). The zoom/direction buttons go 0, 2, 1, 3 down the
        // columns. The rows marked false (the left column at slots 16..19, the lock and Master)
        // take no clicks.
        static const std::array<ControlSlot, SurfaceSlots::numSlots> table {{
            { S::knob, 0,                CtKind::knob,     fromLeftEdge (knobLeft (0), 42, 53, 32), "", true },   //  0
            { S::knob, 1,                CtKind::knob,     fromLeftEdge (knobLeft (1), 42, 53, 32), "", true },
            { S::knob, 2,                CtKind::knob,     fromLeftEdge (knobLeft (2), 42, 53, 32), "", true },
            { S::knob, 3,                CtKind::knob,     fromLeftEdge (knobLeft (3), 42, 53, 32), "", true },
            { S::belowKnob, 0,           CtKind::button,   fromLeftEdge (belowKnobLeft (0), 73, 50, 21), "", true },   //  4
            { S::belowKnob, 1,           CtKind::button,   fromLeftEdge (belowKnobLeft (1), 73, 50, 21), "", true },
            { S::belowKnob, 2,           CtKind::button,   fromLeftEdge (belowKnobLeft (2), 73, 50, 21), "", true },
            { S::belowKnob, 3,           CtKind::button,   fromLeftEdge (belowKnobLeft (3), 73, 50, 21), "", true },
            { S::layerButton, 0,         CtKind::button,   fromLeftEdge (layerLeft (0), 153, 29, 29), "", true },   //  8
            { S::layerButton, 1,         CtKind::button,   fromLeftEdge (layerLeft (1), 153, 29, 29), "", true },
            { S::layerButton, 2,         CtKind::button,   fromLeftEdge (layerLeft (2), 153, 29, 29), "", true },
            { S::layerButton, 3,         CtKind::button,   fromLeftEdge (layerLeft (3), 153, 29, 29), "", true },
            { S::layerButton, 4,         CtKind::button,   fromLeftEdge (layerLeft (4), 153, 29, 29), "", true },
            { S::mainKnob, 0,            CtKind::knob,     fromLeftEdge (mainKnobLeft, 42, 79, 48), "", true },   // 13
            { S::belowMainKnob, 0,       CtKind::button,   fromLeftEdge (belowMainKnobLeft, 89, 75, 31), "", true },
            { S::bankButton, 0,          CtKind::button,   { 36, 214, 60, 34 }, "(5-8)", true },   // 15
            { S::transport, 0,           CtKind::button,   { 36, 256, 60, 34 }, "1<", false },
            { S::transport, 1,           CtKind::button,   { 36, 298, 60, 34 }, ">1", false },
            { S::transport, 2,           CtKind::button,   { 36, 340, 60, 34 }, "<<8", false },
            { S::transport, 3,           CtKind::button,   { 36, 382, 60, 34 }, "8>>", false },
            { S::lockButton, 0,          CtKind::button,   { 52, 424, 29, 29 }, "", false },   // 20
            { S::fader, 0,               CtKind::fader,    { 135, 284, 53, 69 }, "", true },
            { S::faderTouch, 0,          CtKind::button,   { 135, 352, 53, 33 }, "", true },
            { S::channelButton, 0,       CtKind::button,   { 225, 214, 60, 34 }, "", true },   // 23
            { S::channelButton, 1,       CtKind::button,   { 320, 214, 60, 34 }, "", true },
            { S::channelButton, 2,       CtKind::button,   { 414, 214, 60, 34 }, "", true },
            { S::channelButton, 3,       CtKind::button,   { 508, 214, 60, 34 }, "", true },
            { S::channelButton, 4,       CtKind::button,   { 225, 256, 60, 34 }, "", true },
            { S::channelButton, 5,       CtKind::button,   { 320, 256, 60, 34 }, "", true },
            { S::channelButton, 6,       CtKind::button,   { 414, 256, 60, 34 }, "", true },
            { S::channelButton, 7,       CtKind::button,   { 508, 256, 60, 34 }, "", true },
            { S::transport, 4,           CtKind::button,   { 225, 298, 60, 34 }, "MUTE.1", true },   // 31
            { S::transport, 5,           CtKind::button,   { 225, 340, 60, 34 }, "<<", true },
            { S::transport, 7,           CtKind::button,   { 320, 298, 60, 34 }, ">>", true },
            { S::transport, 8,           CtKind::button,   { 320, 340, 60, 34 }, "Loop", true },
            { S::transport, 9,           CtKind::button,   { 414, 298, 60, 34 }, "SOLO.1", true },
            { S::transport, 10,          CtKind::button,   { 414, 340, 60, 34 }, "Stop", true },
            { S::transport, 11,          CtKind::button,   { 508, 298, 60, 34 }, "Play", true },
            { S::transport, 12,          CtKind::button,   { 508, 340, 60, 34 }, "Rec", true },
            { S::rightColumn, 0,         CtKind::button,   { 603, 214, 60, 34 }, "", true },   // 39
            { S::rightColumn, 1,         CtKind::button,   { 603, 256, 60, 34 }, "", true },
            { S::rightColumn, 2,         CtKind::button,   { 603, 298, 60, 34 }, "", true },
            { S::rightColumn, 3,         CtKind::button,   { 603, 340, 60, 34 }, "", true },
            { S::rightColumn, 4,         CtKind::button,   { 603, 382, 60, 34 }, "", true },
            { S::rightColumn, 5,         CtKind::button,   { 603, 424, 60, 34 }, "", true },
            { S::transport, 6,           CtKind::button,   { 241, 384, 29, 29 }, "", true },   // 45 record, captioned "REC.1"
            { S::nothing, 0,             CtKind::button,   { 225, 424, 60, 34 }, "Master", false },
            { S::zoomDirectionButton, 0, CtKind::button,   { 336, 384, 29, 29 }, "||", true },   // 47
            { S::zoomDirectionButton, 2, CtKind::button,   { 336, 426, 29, 29 }, "=", true },
            { S::zoomDirectionButton, 1, CtKind::button,   { 524, 384, 29, 29 }, "||", true },
            { S::zoomDirectionButton, 3, CtKind::button,   { 524, 426, 29, 29 }, "=", true },
            { S::jogHalf, 0,             CtKind::jogWheel, fromLeftEdge (leftJogHalfLeft, 395, 45, 59), "", true },   // 51
            { S::jogHalf, 1,             CtKind::jogWheel, fromLeftEdge (rightJogHalfLeft, 395, 45, 59), "", true },
            { S::belowJog, 0,            CtKind::button,   fromLeftEdge (belowJogLeft, 453, 90, 32), "", true },
        }};
        return table;
    }

    const std::array<Caption, numCaptions>& captions()
    {
        using namespace SurfaceSlots;
        // A last field of -1 means the caption only shows its own text. Any other value names the
        // slot whose label replaces that text once the slot is bound.
        static const std::array<Caption, numCaptions> table {{
            { "tagKno1",    fromLeftEdge (knobCaptionLeft (0), 28, 51, 15), firstKnob },   //  0
            { "tagKno2",    fromLeftEdge (knobCaptionLeft (1), 28, 51, 15), firstKnob + 1 },
            { "tagKno3",    fromLeftEdge (knobCaptionLeft (2), 28, 51, 15), firstKnob + 2 },
            { "tagKno4",    fromLeftEdge (knobCaptionLeft (3), 28, 51, 15), firstKnob + 3 },
            { "tagMon1",    fromLeftEdge (belowKnobCaptionLeft (0), 91, 51, 15), firstBelowKnob },   //  4
            { "tagMon2",    fromLeftEdge (belowKnobCaptionLeft (1), 91, 51, 15), firstBelowKnob + 1 },
            { "tagMon3",    fromLeftEdge (belowKnobCaptionLeft (2), 91, 51, 15), firstBelowKnob + 2 },
            { "tagMon4",    fromLeftEdge (belowKnobCaptionLeft (3), 91, 51, 15), firstBelowKnob + 3 },
            { "Layer1",     fromLeftEdge (layerCaptionLeft (0), 140, 51, 15), -1 },   //  8
            { "Layer2",     fromLeftEdge (layerCaptionLeft (1), 140, 51, 15), -1 },
            { "Layer3",     fromLeftEdge (layerCaptionLeft (2), 140, 51, 15), -1 },
            { "Layer4",     fromLeftEdge (layerCaptionLeft (3), 140, 51, 15), -1 },
            { "Layer5",     fromLeftEdge (layerCaptionLeft (4), 140, 51, 15), -1 },
            { "tagMainKno", fromLeftEdge (mainKnobCaptionLeft, 28, 51, 15), mainKnob },   // 13
            { "tagMainMon", fromLeftEdge (belowMainKnobCaptionLeft, 117, 51, 15), belowMainKnob },
            { "Lock",       { 41, 450, 51, 15 }, -1 },   // 15
            { "REC.1",      { 230, 410, 51, 15 }, record },
            { "Fader",      { 136, 271, 51, 15 }, -1 },
            { "Touch",      { 136, 382, 51, 15 }, -1 },
            { "Zoom",       { 539, 412, 51, 15 }, -1 },
            { "Jog",        fromLeftEdge (jogCaptionLeft, 381, 51, 15), -1 },   // 20
            { "Enter",      fromLeftEdge (enterCaptionLeft, 482, 51, 15), -1 },
        }};
        return table;
    }

    const std::array<int, numCaptions>& captionCreationOrder()
    {
        // The record button's caption was added to the drawing after the fader's.
        static const std::array<int, numCaptions> order { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 16, 19, 20, 21 };
        return order;
    }

    int controlIdOn (int slot, SurfacePage page) noexcept
    {
        // Out-of-range slots give 0, as Shows::nothing (Master) does.
        if (! juce::isPositiveAndBelow (slot, SurfaceSlots::numSlots))
            return 0;

        const auto& control = controlSlots()[(size_t) slot];
        const int p = control.position;

        // Only the knob, below-knob, channel-button and jog-half cases read the page. For example,
        // slot 2 with knobsFiveToEight gives knobsOfBank (true).first + 2, and slot 27 (channel
        // position 4) on layer L gives channelButton (L, 4).
        switch (control.shows)
        {
            case Shows::knob:                return ControlIds::knobsOfBank (page.knobsFiveToEight).first + p;
            case Shows::belowKnob:           return ControlIds::belowKnobsOfBank (page.knobsFiveToEight).first + p;
            case Shows::layerButton:         return ControlIds::layers.first + p;
            case Shows::mainKnob:            return ControlIds::mainKnob;
            case Shows::belowMainKnob:       return ControlIds::belowMainKnob;
            case Shows::bankButton:          return ControlIds::bank;
            case Shows::transport:           return ControlIds::transport.first + p;
            case Shows::lockButton:          return ControlIds::lock;
            case Shows::fader:               return ControlIds::fader;
            case Shows::faderTouch:          return ControlIds::faderTouch;
            case Shows::channelButton:       return ControlIds::channelButton (page.layer, p);
            case Shows::rightColumn:         return ControlIds::rightColumn.first + p;
            case Shows::zoomDirectionButton: return ControlIds::zoomDirections.first + p;
            case Shows::jogHalf:             return ControlIds::jogHalf (page.zoomDirection, p);
            case Shows::belowJog:            return ControlIds::belowJog;
            case Shows::nothing:             break;
        }

        return 0;
    }

    int captionShowingLabelOf (int slot) noexcept
    {
        // Negative slots are rejected at once, so the -1 entries of the caption table can never
        // match.
        if (slot < 0)
            return -1;

        // This is a linear search over the 22 captions, and the first match wins; a slot that no
        // caption names gives -1.
        for (int index = 0; index < numCaptions; ++index)
            if (captions()[(size_t) index].labelOfSlot == slot)
                return index;

        return -1;
    }

    juce::String placeholderTextOf (int slot)
    {
        // Only a control bound to one of the device's controls gets a label in place of its text.
        if (! ControlIds::mapped.contains (controlIdOn (slot, SurfacePage())))
            return {};

        const int caption = captionShowingLabelOf (slot);
        // For example, slot 45 is named by caption 16, so it gives "REC.1", whereas slot 31 has no
        // caption and gives its own "MUTE.1".
        return caption >= 0 ? captions()[(size_t) caption].text : controlSlots()[(size_t) slot].placeholder;
    }
}
