/*
 * Builds the on-screen control surface: one MappableButton per slot plus the caption labels,
 * placed from fixed pixel tables whose x positions come from the single-precision SurfaceLayout
 * constants. The constructor creates the captions in captionCreationOrder, then the controls in
 * slot order, then calls setButtonTypes. That call regenerates the model's current map for the
 * given page, gives the surface's own buttons their ids and binds the rest to map entries.
 * resized() reapplies the tables and then lets each caption keep its text clear of the controls.
 * The destructor releases controls and captions in the reverse of their creation.
 */
#include "editor/MixerSection.h"
#include "editor/CaptionClearance.h"
#include "editor/ControlTooltips.h"
#include "editor/ReadingOrder.h"
#include "mapping/Arrays.h"
#include "model/This.h"

//==============================================================================
// Layout constants, in the order the drawing derives them. Sums stay in single
// precision, except the knob column's base, which the drawing sums in double.
namespace SurfaceLayout
{
    // Each offset is added in float to the shifted drawing position: 114.428574 + 7.4642868 ≈
    // 121.893, which at() cuts to 121.
    const float x_mainKno = withOfsX (94.428574f) + 7.4642868f;
    const float x_mainMon = x_mainKno + 2.25f;
    // Summed in double and narrowed once: 256.07143 + 20.714287 ≈ 276.786, placed at 276.
    const float x_kno     = (float) ((double) withOfsX (236.07143f) + 20.714287);
    const float x_mon     = x_kno + 1.5f;
    const float x_jogL    = withOfsX (379.32858f);
    // The right jog half starts 44.6 px after the left one: 399.3286 + 44.6 ≈ 443.93, placed at
    // 443.
    const float x_jogR    = x_jogL + 45.6f - 1.0f;
    // The strip below the jog wheel: 397.71429 + 1.8642883 ≈ 399.58, placed at 399.
    const float x_jogD    = withOfsX (377.71429f) + 1.8642883f;
    // 208.85715 + 32.714287 ≈ 241.571, so the first layer button sits at 241.
    const float x_lay     = withOfsX (188.85715f) + 32.714287f;

    // Knob pitch 661/7, layer pitch 991.5/14.
    constexpr float knobPitch  = 94.428574f;
    constexpr float layerPitch = 70.821426f;

    const float x_kno1 = x_kno;
    // Each knob is one pitch right of the previous one. The sum builds up step by step in float,
    // and each is cut to whole pixels only at placement: x_kno2 ≈ 371.214, placed at 371.
    const float x_kno2 = x_kno1 + knobPitch;
    const float x_kno3 = x_kno2 + knobPitch;
    const float x_kno4 = x_kno3 + knobPitch;

    const float x_mon1 = x_mon;
    // The buttons below the knobs keep the knobs' pitch, 1.5 px to the right: x_mon1 ≈ 278.286,
    // placed at 278.
    const float x_mon2 = x_mon1 + knobPitch;
    const float x_mon3 = x_mon2 + knobPitch;
    const float x_mon4 = x_mon3 + knobPitch;

    const float x_lay1 = x_lay;
    // Layer buttons step by layerPitch: x_lay2 ≈ 241.571 + 70.821 = 312.393, placed at 312.
    const float x_lay2 = x_lay1 + layerPitch;
    const float x_lay3 = x_lay2 + layerPitch;
    const float x_lay4 = x_lay3 + layerPitch;
    const float x_lay5 = x_lay4 + layerPitch;

    // Knob captions sit 1 px right of their knob: x_tagKno1 ≈ 277.786, placed at 277.
    const float x_tagKno1 = x_kno1 + 1.0f;
    const float x_tagKno2 = x_kno2 + 1.0f;
    const float x_tagKno3 = x_kno3 + 1.0f;
    const float x_tagKno4 = x_kno4 + 1.0f;

    // Captions of the buttons below sit half a pixel left of them, so after cutting x_tagMon1 (≈
    // 277.786) lands at 277 while x_mon1 lands at 278.
    const float x_tagMon1 = x_mon1 - 0.5f;
    const float x_tagMon2 = x_mon2 - 0.5f;
    const float x_tagMon3 = x_mon3 - 0.5f;
    const float x_tagMon4 = x_mon4 - 0.5f;

    // A 51 px layer caption starting 11 px left of its 29 px button shares the button's centre:
    // 230 + 25.5 = 241 + 14.5 = 255.5.
    const float x_tagLay1 = x_lay1 - 11.0f;
    const float x_tagLay2 = x_lay2 - 11.0f;
    const float x_tagLay3 = x_lay3 - 11.0f;
    const float x_tagLay4 = x_lay4 - 11.0f;
    const float x_tagLay5 = x_lay5 - 11.0f;

    const float x_tagMainKno = x_mainKno + 14.25f;
    const float x_tagMainMon = x_mainMon + 12.0f;
    // The jog caption sits 25.5 px left of the right half (≈ 418.43, placed at 418); the caption
    // under the wheel reuses the same x.
    const float x_tagJog     = x_jogR - 25.5f;
    const float x_tagScrub   = x_tagJog;
}

namespace
{
    using namespace SurfaceLayout;

    /** Bounds whose x comes from a layout constant, cut toward zero. */
    juce::Rectangle<int> at (float x, int y, int w, int h)
    {
        // The cast truncates, so 276.79 becomes 276, and a negative x would move toward zero
        // rather than down.
        return { (int) x, y, w, h };
    }

    // A caption's placeholder text and its fixed bounds.
    struct CaptionLayout
    {
        const char* text;
        juce::Rectangle<int> bounds;
    };

    /** Captions by index. */
    const std::array<CaptionLayout, MixerSection::numCaptions>& captionLayouts()
    {
        // Built on the first call from the SurfaceLayout values; every caption is 51 by 15 px. The
        // position in the array is the caption index that bind and placeholderTextOf use.
        static const std::array<CaptionLayout, MixerSection::numCaptions> table {{
            { "tagKno1",    at (x_tagKno1, 28, 51, 15) },
            { "tagKno2",    at (x_tagKno2, 28, 51, 15) },
            { "tagKno3",    at (x_tagKno3, 28, 51, 15) },
            { "tagKno4",    at (x_tagKno4, 28, 51, 15) },
            { "tagMon1",    at (x_tagMon1, 91, 51, 15) },
            { "tagMon2",    at (x_tagMon2, 91, 51, 15) },
            { "tagMon3",    at (x_tagMon3, 91, 51, 15) },
            { "tagMon4",    at (x_tagMon4, 91, 51, 15) },
            { "Layer1",     at (x_tagLay1, 140, 51, 15) },
            { "Layer2",     at (x_tagLay2, 140, 51, 15) },
            { "Layer3",     at (x_tagLay3, 140, 51, 15) },
            { "Layer4",     at (x_tagLay4, 140, 51, 15) },
            { "Layer5",     at (x_tagLay5, 140, 51, 15) },
            { "tagMainKno", at (x_tagMainKno, 28, 51, 15) },
            { "tagMainMon", at (x_tagMainMon, 117, 51, 15) },
            { "Lock",       { 41, 450, 51, 15 } },
            { "REC.1",      { 230, 410, 51, 15 } },
            { "Fader",      { 136, 271, 51, 15 } },
            { "Touch",      { 136, 382, 51, 15 } },
            { "Zoom",       { 539, 412, 51, 15 } },
            { "Jog",        at (x_tagJog, 381, 51, 15) },
            { "Enter",      at (x_tagScrub, 482, 51, 15) },
        }};
        return table;
    }

    /** The order in which the captions are made and added (and so their child order). */
    constexpr int captionCreationOrder[MixerSection::numCaptions] = {
        0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 16, 19, 20, 21
    };

    // A control's starting text, fixed bounds and whether it can be clicked.
    struct ControlLayout
    {
        const char* text;
        juce::Rectangle<int> bounds;
        bool enabled;
    };

    /** Controls by slot. */
    const std::array<ControlLayout, MixerSection::numControls>& controlLayouts()
    {
        // Built on the first call, and the position in the array is the slot. Entries marked false
        // are the inert buttons: disabled, yet still hovered for their tooltip.
        static const std::array<ControlLayout, MixerSection::numControls> table {{
            { "",       at (x_kno1, 42, 53, 32), true },           //  0 knob 1
            { "",       at (x_kno2, 42, 53, 32), true },           //  1 knob 2
            { "",       at (x_kno3, 42, 53, 32), true },           //  2 knob 3
            { "",       at (x_kno4, 42, 53, 32), true },           //  3 knob 4
            { "",       at (x_mon1, 73, 50, 21), true },           //  4 button below knob 1
            { "",       at (x_mon2, 73, 50, 21), true },           //  5
            { "",       at (x_mon3, 73, 50, 21), true },           //  6
            { "",       at (x_mon4, 73, 50, 21), true },           //  7
            { "",       at (x_lay1, 153, 29, 29), true },          //  8 layer 1
            { "",       at (x_lay2, 153, 29, 29), true },          //  9
            { "",       at (x_lay3, 153, 29, 29), true },          // 10
            { "",       at (x_lay4, 153, 29, 29), true },          // 11
            { "",       at (x_lay5, 153, 29, 29), true },          // 12 layer 5
            { "",       at (x_mainKno, 42, 79, 48), true },        // 13 main knob
            { "",       at (x_mainMon, 89, 75, 31), true },        // 14 button below it
            { "(5-8)",  { 36, 214, 60, 34 }, true },               // 15 bank toggle
            { "1<",     { 36, 256, 60, 34 }, false },              // 16
            { ">1",     { 36, 298, 60, 34 }, false },              // 17
            { "<<8",    { 36, 340, 60, 34 }, false },              // 18
            { "8>>",    { 36, 382, 60, 34 }, false },              // 19
            { "",       { 52, 424, 29, 29 }, false },              // 20 lock
            { "",       { 135, 284, 53, 69 }, true },              // 21 fader
            { "",       { 135, 352, 53, 33 }, true },              // 22 fader touch
            { "",       { 225, 214, 60, 34 }, true },              // 23 channel buttons 1..8
            { "",       { 320, 214, 60, 34 }, true },              // 24
            { "",       { 414, 214, 60, 34 }, true },              // 25
            { "",       { 508, 214, 60, 34 }, true },              // 26
            { "",       { 225, 256, 60, 34 }, true },              // 27
            { "",       { 320, 256, 60, 34 }, true },              // 28
            { "",       { 414, 256, 60, 34 }, true },              // 29
            { "",       { 508, 256, 60, 34 }, true },              // 30
            { "MUTE.1", { 225, 298, 60, 34 }, true },              // 31
            { "<<",     { 225, 340, 60, 34 }, true },              // 32
            { ">>",     { 320, 298, 60, 34 }, true },              // 33
            { "Loop",   { 320, 340, 60, 34 }, true },              // 34
            { "SOLO.1", { 414, 298, 60, 34 }, true },              // 35
            { "Stop",   { 414, 340, 60, 34 }, true },              // 36
            { "Play",   { 508, 298, 60, 34 }, true },              // 37
            { "Rec",    { 508, 340, 60, 34 }, true },              // 38
            { "",       { 603, 214, 60, 34 }, true },              // 39 right column
            { "",       { 603, 256, 60, 34 }, true },              // 40
            { "",       { 603, 298, 60, 34 }, true },              // 41
            { "",       { 603, 340, 60, 34 }, true },              // 42
            { "",       { 603, 382, 60, 34 }, true },              // 43
            { "",       { 603, 424, 60, 34 }, true },              // 44
            { "",       { 241, 384, 29, 29 }, true },              // 45 record, caption "REC.1"
            { "Master", { 225, 424, 60, 34 }, false },             // 46
            { "||",     { 336, 384, 29, 29 }, true },              // 47 zoom/direction 1
            { "=",      { 336, 426, 29, 29 }, true },              // 48 zoom/direction 3
            { "||",     { 524, 384, 29, 29 }, true },              // 49 zoom/direction 2
            { "=",      { 524, 426, 29, 29 }, true },              // 50 zoom/direction 4
            { "",       at (x_jogL, 395, 45, 59), true },          // 51 jog, left half
            { "",       at (x_jogR, 395, 45, 59), true },          // 52 jog, right half
            { "",       at (x_jogD, 453, 90, 32), true },          // 53 below the jog wheel
        }};
        return table;
    }

    // The colour a bound control shows while on; bind sets it on every mapped control.
    const juce::Colour boundOnColour (0xff6fbfff);

    /** The caption ("REC.1") that shows the record button's label. */
    constexpr int recordCaption = 16;
}

//==============================================================================
juce::String MixerSection::placeholderTextOf (int slot)
{
    using namespace SurfaceSlots;

    // The knobs, the buttons below them and the record button show their labels on the
    // captions attached to them (caption index = slot, except the record button's).
    if (juce::isPositiveAndBelow (slot, firstLayer) || slot == mainKnob || slot == belowMainKnob)
        return captionLayouts()[(size_t) slot].text;

    // The record button's caption is at recordCaption, not at its own slot.
    if (slot == record)
        return captionLayouts()[(size_t) recordCaption].text;

    // The left column and the block under the channel buttons show their labels in place
    // of the drawing's texts.
    if (std::find (std::begin (transport), std::end (transport), slot) != std::end (transport))
        return controlLayouts()[(size_t) slot].text;

    // Any other slot has no placeholder and gets an empty string.
    return {};
}

MixerSection::MixerSection (Stavik& modelToShow, const SurfacePage& pageShown)
    : model (modelToShow), page (pageShown)
{
    // Captions are made in captionCreationOrder, but each one is stored at its own index in
    // captions.
    for (const int index : captionCreationOrder)
    {
        auto& caption = captions[(size_t) index];
        // The caption starts with its placeholder text from the table.
        caption = std::make_unique<juce::Label> ("new label", captionLayouts()[(size_t) index].text);
        addAndMakeVisible (*caption);
        caption->setFont (juce::Font (15.0f, juce::Font::plain).withTypefaceStyle ("Regular"));
        caption->setJustificationType (juce::Justification::centred);
        caption->setEditable (false, false, false);
        caption->setColour (juce::Label::textColourId, juce::Colours::black);
        caption->setColour (juce::Label::backgroundColourId, juce::Colour (0x0affffff));
        // Captions are kept out of the accessibility tree; screen readers reach their text only
        // through the controls.
        caption->setAccessible (false);
    }

    for (int slot = 0; slot < numControls; ++slot)
    {
        const auto& layout = controlLayouts()[(size_t) slot];
        auto& control = controls[(size_t) slot];
        // Each control starts with empty text and takes the table's text next. Its id and mapping
        // come later, in setButtonTypes.
        control = std::make_unique<MappableButton> (model, page, juce::String());
        addAndMakeVisible (*control);
        control->setButtonText (layout.text);
        // A disabled control still takes the mouse's hover, so that its tooltip can say
        // why it cannot be chosen; a disabled button ignores the click itself.
        control->setInterceptsMouseClicks (true, layout.enabled);
        control->setEnabled (layout.enabled);
    }

    // This runs only after every caption and control exists, because bind hands caption pointers
    // to the controls.
    setButtonTypes();
    setFocusContainerType (FocusContainerType::focusContainer);
    setTitle ("Control surface");
    setDescription ("The Dorren Zave's controls, row by row. Press one to select it: the selectors "
                    "below show and edit what it sends. The arrow keys move the selection");
    // Only a starting size: resized places everything at fixed pixel bounds, whatever the
    // component's size.
    setSize (600, 400);
}

MixerSection::~MixerSection()
{
    // In the reverse order of creation: controls from the last slot, then the captions.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        *it = nullptr;

    // Captions go in the reverse of captionCreationOrder, so caption 16 is released before 18 and
    // 17.
    for (auto it = std::rbegin (captionCreationOrder); it != std::rend (captionCreationOrder); ++it)
        captions[(size_t) *it] = nullptr;
}

void MixerSection::resized()
{
    // Bounds come only from the tables; the component's own size plays no part.
    for (int index = 0; index < numCaptions; ++index)
        captions[(size_t) index]->setBounds (captionLayouts()[(size_t) index].bounds);

    for (int slot = 0; slot < numControls; ++slot)
        controls[(size_t) slot]->setBounds (controlLayouts()[(size_t) slot].bounds);

    // This runs after every control has its final bounds, so the clearance sees where the controls
    // are.
    for (auto& caption : captions)
        CaptionClearance::keepTextClearOfControls (*caption);
}

std::unique_ptr<juce::ComponentTraverser> MixerSection::createFocusTraverser()
{
    // The list is built inside the lambda from the controls visible when it is called. Captions
    // are never part of it.
    return ReadingOrder::traverserOver ([this]
    {
        std::vector<juce::Component*> shown;

        for (auto& control : controls)
            if (control->isVisible())
                shown.push_back (control.get());

        return ReadingOrder::inRows (shown);
    });
}

std::unique_ptr<juce::AccessibilityHandler> MixerSection::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::group);
}

MappableButton* MixerSection::getControl (int slot) const noexcept
{
    // Any slot outside 0..numControls-1, negative slots included, yields null.
    return juce::isPositiveAndBelow (slot, numControls) ? controls[(size_t) slot].get() : nullptr;
}

juce::Label* MixerSection::getCaption (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, numCaptions) ? captions[(size_t) index].get() : nullptr;
}

//==============================================================================
void MixerSection::bind (int slot, int id, CtKind kind, int captionIndex)
{
    // Precondition: slot is a valid index into controls; no check is made here.
    auto& control = *controls[(size_t) slot];

    // A negative captionIndex leaves the control's label as it was.
    if (captionIndex >= 0)
        control.setLabel (captions[(size_t) captionIndex].get());

    control.setType (kind);
    // The entry is looked up by id in the current map, so it reflects the map as last regenerated.
    control.setMapping (model.getCurrentMap().getControlById (id));
    // The same on-colour is set for every bound control, whatever its kind.
    control.setColour (juce::TextButton::buttonOnColourId, boundOnColour);
}

void MixerSection::setButtonTypes()
{
    // The Mackie-protocol working tables hold the user's edits: bring every entry of the
    // current map in line with them (and the HUI maps with their functions).
    model.regenerateCurrentMap (page);

    // The ids of the unmapped buttons are set first, then the bindings that depend on the
    // regenerated map.
    giveUnmappedIds();
    bindMappedControls();
}

void MixerSection::giveUnmappedIds()
{
    using namespace SurfaceSlots;

    for (int layer = 0; layer < numLayers; ++layer)
    {
        // Layer buttons take consecutive ids from ControlIds::layers.first, and their tooltips
        // number them from 1.
        controls[(size_t) (firstLayer + layer)]->setControlId (ControlIds::layers.first + layer);
        controls[(size_t) (firstLayer + layer)]->setTooltip (ControlTooltips::forLayerButton (layer + 1));
    }

    controls[bank]->setControlId (ControlIds::bank);
    controls[bank]->setTooltip (ControlTooltips::forBankButton());
    // The lock gets an id but, unlike the bank toggle, no tooltip here.
    controls[lock]->setControlId (ControlIds::lock);

    for (int z = 0; z < 4; ++z)
    {
        // zoomDirection[z] gives the slot of the z-th button, which takes id zoomDirections.first
        // + z and tooltip number z + 1.
        controls[(size_t) zoomDirection[z]]->setControlId (ControlIds::zoomDirections.first + z);
        controls[(size_t) zoomDirection[z]]->setTooltip (ControlTooltips::forZoomDirectionButton (z + 1));
    }
}

void MixerSection::bindMappedControls()
{
    using namespace SurfaceSlots;

    // In the order the device numbers the controls. The captions of the knobs, of the
    // buttons below them and of the main knob and its button carry the index of their slot.
    for (int p = 0; p < channelsPerLayer; ++p)
        bind (firstChannel + p, ControlIds::channelButton (page.layer, p), CtKind::button);

    for (int i = 0; i < (int) std::size (transport); ++i)
        bind (transport[i], ControlIds::transport.first + i, CtKind::button, transport[i] == record ? recordCaption : -1);

    for (int i = 0; i < ControlIds::rightColumn.size(); ++i)
        bind (firstRightColumn + i, ControlIds::rightColumn.first + i, CtKind::button);

    bind (belowMainKnob, ControlIds::belowMainKnob, CtKind::button, belowMainKnob);
    for (int p = 0; p < knobsPerBank; ++p)
        bind (firstBelowKnob + p, ControlIds::belowKnobsOfBank (page.knobsFiveToEight).first + p, CtKind::button, firstBelowKnob + p);
    bind (belowJog, ControlIds::belowJog, CtKind::button);

    // The jog halves show the plain jog wheel, or one of the two zoom/direction pairs.
    for (int half = 0; half < 2; ++half)
    {
        // The id depends on both the page's zoom/direction state and the half.
        bind (jogHalf (half), ControlIds::jogHalf (page.zoomDirection, half), CtKind::jogWheel);
        // Said only while the halves show the plain jog wheel: the pairs' names say their half.
        controls[(size_t) jogHalf (half)]->setPlaceInName (half == 0 ? ", left half" : ", right half");
    }

    bind (mainKnob, ControlIds::mainKnob, CtKind::knob, mainKnob);
    for (int p = 0; p < knobsPerBank; ++p)
        bind (firstKnob + p, ControlIds::knobsOfBank (page.knobsFiveToEight).first + p, CtKind::knob, firstKnob + p);

    bind (faderTouch, ControlIds::faderTouch, CtKind::button);
    // The fader touch and the fader are bound last, each with its own kind and no caption.
    bind (fader, ControlIds::fader, CtKind::fader);
}
