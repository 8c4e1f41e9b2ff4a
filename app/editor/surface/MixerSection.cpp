/*
 * Builds the surface view and binds it to the model. The constructor creates the captions in
 * SurfaceLayout's creation order, then one MappableButton per slot, and calls setButtonTypes once.
 * setButtonTypes regenerates the model's current map for the shared page, gives the surface's own
 * buttons their ids and tooltips, then binds each slot whose id is mapped to that id's node, kind
 * and caption. Because the page is held by reference, calling setButtonTypes again after paging
 * rebinds each slot to the id the new page shows.
 */
#include "editor/surface/MixerSection.h"
#include "editor/look/ReadingOrder.h"
#include "editor/surface/CaptionClearance.h"
#include "editor/surface/ControlTooltips.h"
#include "mapping/MappingRules.h"
#include "model/MappingModel.h"

namespace
{
    // The on-colour that bind() gives bound controls; the surface's own buttons keep the light
    // blue that MappableButton's constructor sets.
    const juce::Colour boundOnColour (0xff6fbfff);
}

MixerSection::MixerSection (MappingModel& modelToShow, const SurfacePage& pageShown)
    : model (modelToShow), page (pageShown)
{
    // Created in captionCreationOrder, not index order, so later captions sit above earlier ones;
    // each is still stored at its own index, so captions[i] always matches
    // SurfaceLayout::captions()[i].
    for (const int index : SurfaceLayout::captionCreationOrder())
    {
        auto& caption = captions[(size_t) index];
        caption = std::make_unique<juce::Label> ("new label", SurfaceLayout::captions()[(size_t) index].text);
        addAndMakeVisible (*caption);
        caption->setFont (juce::Font (SurfaceLayout::captionFontHeight, juce::Font::plain).withTypefaceStyle ("Regular"));
        caption->setJustificationType (juce::Justification::centred);
        caption->setEditable (false, false, false);
        caption->setColour (juce::Label::textColourId, SurfaceLayout::captionTextColour);
        caption->setColour (juce::Label::backgroundColourId, juce::Colour (0x0affffff));
        // The caption is not read on its own; SurfaceControlAccessibility reads the label through
        // the control's description instead.
        caption->setAccessible (false);
    }

    // Controls are added after all captions, so every control sits above every caption. The
    // placeholder text stays until a bound control's updateText replaces it.
    for (int slot = 0; slot < numControls; ++slot)
    {
        const auto& layout = SurfaceLayout::controlSlots()[(size_t) slot];
        auto& control = controls[(size_t) slot];
        control = std::make_unique<MappableButton> (model, page, juce::String());
        addAndMakeVisible (*control);
        control->setButtonText (layout.placeholder);
        // A disabled control still takes the mouse's hover, so that its tooltip can say
        // why it cannot be chosen; a disabled button ignores the click itself.
        control->setInterceptsMouseClicks (true, layout.enabled);
        control->setEnabled (layout.enabled);
    }

    // Runs inside the constructor, so the model must already have a current map and mode when the
    // view is built.
    setButtonTypes();
    setFocusContainerType (FocusContainerType::focusContainer);
    setTitle ("Control surface");
    setDescription ("The Dorren Zave's controls, row by row. Press one to select it: the selectors "
                    "below show and edit what it sends. The arrow keys move the selection");
    setSize (600, 400);
}

// Controls go first because a bound control keeps a raw pointer to its caption.
MixerSection::~MixerSection()
{
    // In the reverse order of creation: controls from the last slot, then the captions.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it)
        *it = nullptr;

    const auto& creationOrder = SurfaceLayout::captionCreationOrder();
    for (auto it = creationOrder.rbegin(); it != creationOrder.rend(); ++it)
        captions[(size_t) *it] = nullptr;
}

// Bounds come only from the fixed tables; the component's own size does not change them.
void MixerSection::resized()
{
    for (int index = 0; index < numCaptions; ++index)
        captions[(size_t) index]->setBounds (SurfaceLayout::captions()[(size_t) index].bounds);

    for (int slot = 0; slot < numControls; ++slot)
        controls[(size_t) slot]->setBounds (SurfaceLayout::controlSlots()[(size_t) slot].bounds);

    // Runs after every control has its bounds, so each caption is checked against the controls'
    // final positions.
    for (auto& caption : captions)
        CaptionClearance::keepTextClearOfControls (*caption);
}

std::unique_ptr<juce::ComponentTraverser> MixerSection::createFocusTraverser()
{
    // The list is built inside the lambda from the controls that are visible at that point, so
    // hidden controls are skipped and captions are never included.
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
    return juce::isPositiveAndBelow (slot, numControls) ? controls[(size_t) slot].get() : nullptr;
}

juce::Label* MixerSection::getCaption (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, numCaptions) ? captions[(size_t) index].get() : nullptr;
}

//==============================================================================
void MixerSection::bind (int slot, int id, CtKind kind, int captionIndex)
{
    // The slot is not checked here; bindMappedControls only passes 0..numControls-1. A negative
    // captionIndex leaves whatever caption the control already has.
    auto& control = *controls[(size_t) slot];

    if (captionIndex >= 0)
        control.setLabel (captions[(size_t) captionIndex].get());

    // The kind is set before setMapping, because setMapping's updateText computes the label
    // through getLabelText, which reads the kind.
    control.setType (kind);
    control.setMapping (model.getCurrentMap().getControlById (id));
    control.setColour (juce::TextButton::buttonOnColourId, boundOnColour);
}

void MixerSection::setButtonTypes()
{
    // The Mackie-protocol working tables hold the user's edits: bring every entry of the
    // current map in line with them (and the HUI maps with their functions).
    model.regenerateCurrentMap (page);

    // The own buttons get their ids first; bindMappedControls then binds only the slots whose
    // page-dependent id is mapped.
    giveUnmappedIds();
    bindMappedControls();
}

void MixerSection::giveUnmappedIds()
{
    using namespace SurfaceSlots;

    // Layers are numbered from 1 in their tooltips: for example, the slot firstLayer + 2 gets
    // forLayerButton (3).
    for (int layer = 0; layer < numLayers; ++layer)
    {
        controls[(size_t) (firstLayer + layer)]->setControlId (SurfaceLayout::controlIdOn (firstLayer + layer, page));
        controls[(size_t) (firstLayer + layer)]->setTooltip (ControlTooltips::forLayerButton (layer + 1));
    }

    controls[bank]->setControlId (SurfaceLayout::controlIdOn (bank, page));
    controls[bank]->setTooltip (ControlTooltips::forBankButton());
    // The lock gets no tooltip here; it is disabled, so MappableButton::getTooltip describes it
    // through forDisabledControl.
    controls[lock]->setControlId (SurfaceLayout::controlIdOn (lock, page));

    for (int z = 0; z < 4; ++z)
    {
        controls[(size_t) zoomDirection[z]]->setControlId (SurfaceLayout::controlIdOn (zoomDirection[z], page));
        controls[(size_t) zoomDirection[z]]->setTooltip (ControlTooltips::forZoomDirectionButton (z + 1));
    }
}

// Slots whose id on this page is not in ControlIds::mapped stay unbound and keep the id that
// giveUnmappedIds gave them, if any.
void MixerSection::bindMappedControls()
{
    for (int slot = 0; slot < numControls; ++slot)
    {
        const int id = SurfaceLayout::controlIdOn (slot, page);

        if (ControlIds::mapped.contains (id))
            bind (slot, id, SurfaceLayout::controlSlots()[(size_t) slot].drawnAs, SurfaceLayout::captionShowingLabelOf (slot));
    }

    // Said only while the halves show the plain jog wheel: the pairs' names say their half.
    for (int half = 0; half < 2; ++half)
        controls[(size_t) SurfaceSlots::jogHalf (half)]->setPlaceInName (half == 0 ? ", left half" : ", right half");
}
