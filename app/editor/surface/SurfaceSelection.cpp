// Which control a click on the surface selects, and how the click pages the surface:
// the eight channel buttons over five layers, the four knobs and the buttons below them
// over two banks, and the jog halves between the plain jog wheel and two
// zoom/direction pairs.

#include "editor/surface/SurfaceSelection.h"
#include "editor/surface/SurfaceSlots.h"
#include "model/MappingModel.h"

namespace
{
    juce::ValueTree entryOfCurrentMap (const MappingModel& model, int id)
    {
        return model.getCurrentMap().getControlById (id);
    }

    void light (MappableButton* control, bool on = true)
    {
        control->setToggleState (on, juce::dontSendNotification);
    }

    /** The four knobs and the buttons below them, in either bank. */
    bool isKnobAreaControl (int id) noexcept
    {
        return ControlIds::knobsBank1.contains (id) || ControlIds::knobsBank2.contains (id)
            || ControlIds::belowKnobsBank1.contains (id) || ControlIds::belowKnobsBank2.contains (id);
    }

    /** Column of a knob-area control: 0..3 the knobs, 4..7 the buttons below them. */
    int knobAreaColumn (int id) noexcept
    {
        using namespace ControlIds;

        if (knobsBank1.contains (id))       return knobsBank1.offsetOf (id);
        if (knobsBank2.contains (id))       return knobsBank2.offsetOf (id);
        if (belowKnobsBank1.contains (id))  return SurfaceSlots::knobsPerBank + belowKnobsBank1.offsetOf (id);
        return SurfaceSlots::knobsPerBank + belowKnobsBank2.offsetOf (id);
    }
}

MappableButton* SurfaceSelection::getSelectedControl()
{
    for (auto* child : surface.getChildren())
        if (auto* control = dynamic_cast<MappableButton*> (child))
            if (control->getControlId() != 0 && control->getControlId() == state.selectedControlId)
                return control;

    return nullptr;
}

void SurfaceSelection::switchAllOff()
{
    for (auto* child : surface.getChildren())
        if (auto* control = dynamic_cast<MappableButton*> (child))
            control->setToggleState (false, juce::dontSendNotification);
}

void SurfaceSelection::lightAndFocus (MappableButton* control, bool on)
{
    if (control == nullptr)
        return;

    control->setToggleState (on, juce::dontSendNotification);

    // The selected control takes the keyboard focus, so that the panel's keys reach the
    // panel through it. Only a control on the screen can hold the focus.
    if (on && control->isShowing())
        control->grabKeyboardFocus();
}

SurfaceSelection::SurfaceSelection (MappingModel& modelToShow)
    : model (modelToShow)
{
}

void SurfaceSelection::select (MappableButton& clicked)
{
    switchAllOff();
    light (&clicked);
    state.selectedControlId = selectAndPage (clicked)->getControlId();
    lightPagingState();
}

MappableButton* SurfaceSelection::oppositeJogHalf()
{
    return surface.getControl (SurfaceSlots::oppositeJogHalf (state.lastJogHalf));
}

void SurfaceSelection::lightPagingState()
{
    // The surface always shows the page it is on, whatever is selected: the layer of the
    // channel buttons, the second knob bank and the active zoom/direction button.
    const auto& page = state.page;
    light (surface.getControl (SurfaceSlots::firstLayer + juce::jlimit (0, SurfaceSlots::numLayers - 1, page.layer)));
    light (surface.getControl (SurfaceSlots::bank), page.knobsFiveToEight);

    for (int n = 0; n < (int) std::size (SurfaceSlots::zoomDirection); ++n)
        light (surface.getControl (SurfaceSlots::zoomDirection[n]), page.zoomDirection == n + 1);
}

MappableButton* SurfaceSelection::selectAndPage (MappableButton& clicked)
{
    const int id = clicked.getControlId();

    if (ControlIds::channelButtons.contains (id))  return selectChannelButton (clicked);
    if (ControlIds::layers.contains (id))          return showLayer (ControlIds::layers.offsetOf (id));
    if (id == ControlIds::bank)                    return toggleKnobBank (clicked);
    if (isKnobAreaControl (id))                    return selectKnobAreaControl (clicked);
    if (ControlIds::zoomDirections.contains (id))  return toggleZoomDirection (clicked);
    if (id == ControlIds::jogWheel)                return selectJogWheel (clicked);
    if (ControlIds::jogPairs.contains (id))        return selectJogPairHalf (clicked);

    lightAndFocus (&clicked, true);
    return &clicked;
}

//==============================================================================
MappableButton* SurfaceSelection::selectChannelButton (MappableButton& button)
{
    // A channel button of the current layer; the layer's button lights with it.
    const int layer = state.page.layer;
    state.lastChannelPosition = button.getControlId() - ControlIds::channelButton (layer, 0);
    light (surface.getControl (SurfaceSlots::firstLayer + layer));
    lightAndFocus (&button, true);
    return &button;
}

MappableButton* SurfaceSelection::showLayer (int layer)
{
    // The channel buttons show the layer, and the button at the same position is selected.
    state.page.layer = layer;

    for (int p = 0; p < SurfaceSlots::channelsPerLayer; ++p)
        surface.getControl (SurfaceSlots::firstChannel + p)->setMapping (entryOfCurrentMap (model, ControlIds::channelButton (layer, p)));

    auto* selected = surface.getControl (SurfaceSlots::firstChannel + state.lastChannelPosition);
    lightAndFocus (selected, true);
    return selected;
}

MappableButton* SurfaceSelection::toggleKnobBank (MappableButton& bankButton)
{
    // Knobs 5-8 and the buttons below them, or back; the control in the column last
    // selected is selected.
    const bool fiveToEight = state.page.knobsFiveToEight = ! state.page.knobsFiveToEight;
    light (&bankButton, fiveToEight);

    const auto knobs = ControlIds::knobsOfBank (fiveToEight);
    const auto below = ControlIds::belowKnobsOfBank (fiveToEight);

    for (int p = 0; p < SurfaceSlots::knobsPerBank; ++p)
    {
        surface.getControl (SurfaceSlots::firstKnob + p)->setMapping (entryOfCurrentMap (model, knobs.first + p));
        surface.getControl (SurfaceSlots::firstBelowKnob + p)->setMapping (entryOfCurrentMap (model, below.first + p));
    }

    auto* selected = surface.getControl (SurfaceSlots::firstKnob + state.lastKnobColumn);
    lightAndFocus (selected, true);
    return selected;
}

MappableButton* SurfaceSelection::selectKnobAreaControl (MappableButton& control)
{
    // The bank button stays lit while bank 5-8 shows.
    state.lastKnobColumn = knobAreaColumn (control.getControlId());
    light (surface.getControl (SurfaceSlots::bank), state.page.knobsFiveToEight);
    return &control;
}

MappableButton* SurfaceSelection::toggleZoomDirection (MappableButton& button)
{
    // A zoom/direction button switches its pair onto the jog halves; pressed again, it
    // switches off and the halves show the plain jog wheel.
    const int pressed = ControlIds::zoomDirections.offsetOf (button.getControlId()) + 1;

    auto& page = state.page;

    if (pressed != page.zoomDirection)
    {
        page.zoomDirection = pressed;
    }
    else
    {
        page.zoomDirection = 0;
        light (&button, false);
    }

    for (int half = 0; half < 2; ++half)
        surface.getControl (SurfaceSlots::jogHalf (half))->setMapping (entryOfCurrentMap (model, ControlIds::jogHalf (page.zoomDirection, half)));

    auto* selected = surface.getControl (SurfaceSlots::jogHalf (state.lastJogHalf));

    // Both halves show the one jog wheel then: both light.
    if (! page.zoomDirectionActive())
        light (surface.getControl (SurfaceSlots::oppositeJogHalf (state.lastJogHalf)));

    lightAndFocus (selected, true);
    return selected;
}

MappableButton* SurfaceSelection::selectJogWheel (MappableButton& half)
{
    // Both halves show the jog wheel: both light.
    light (surface.getControl (SurfaceSlots::leftJog));
    light (surface.getControl (SurfaceSlots::rightJog));
    return &half;
}

MappableButton* SurfaceSelection::selectJogPairHalf (MappableButton& half)
{
    const int id = half.getControlId();
    state.lastJogHalf = ControlIds::jogPairOf12.contains (id) ? ControlIds::jogPairOf12.offsetOf (id)
                                                                   : ControlIds::jogPairOf34.offsetOf (id);

    // The halves show a zoom/direction pair only while its button is active; keep it lit.
    if (state.page.zoomDirectionActive())
        light (surface.getControl (SurfaceSlots::zoomDirection[state.page.zoomDirection - 1]));

    return &half;
}

//==============================================================================
// Learn: a control touched on the device is selected as if it had been clicked, after
// the surface paged to where it shows the control.

void SurfaceSelection::pageTo (int id)
{
    // The same steps a user would click: the layer button, the bank button, the
    // zoom/direction button whose pair the jog halves then show.
    if (ControlIds::channelButtons.contains (id))
    {
        const int layer = (id - ControlIds::channelButtons.first) / SurfaceSlots::channelsPerLayer;
        if (layer != state.page.layer)
            showLayer (layer);
    }

    const bool bank1 = ControlIds::knobsBank1.contains (id) || ControlIds::belowKnobsBank1.contains (id);
    const bool bank2 = ControlIds::knobsBank2.contains (id) || ControlIds::belowKnobsBank2.contains (id);

    const bool fiveToEight = state.page.knobsFiveToEight;

    if ((bank1 && fiveToEight) || (bank2 && ! fiveToEight))
        toggleKnobBank (*surface.getControl (SurfaceSlots::bank));

    const auto zoomButton = [this] (int zoom) { return surface.getControl (SurfaceSlots::zoomDirection[zoom - 1]); };

    const int wanted = ControlIds::zoomDirectionShowing (id);
    const int zoomNow = state.page.zoomDirection;
    const bool shownNow = ControlIds::jogHalf (zoomNow, 0) == id || ControlIds::jogHalf (zoomNow, 1) == id;

    if (wanted < 0 || shownNow)
        return;

    if (wanted == 0)
        toggleZoomDirection (*zoomButton (zoomNow));        // pressed again: off
    else
        toggleZoomDirection (*zoomButton (wanted));
}

bool SurfaceSelection::selectShowing (int id)
{
    if (! ControlIds::mapped.contains (id))
        return false;

    pageTo (id);

    MappableButton* control = nullptr;
    for (int slot = 0; slot < MixerSection::numControls && control == nullptr; ++slot)
        if (auto* candidate = surface.getControl (slot); candidate->getControlId() == id)
            control = candidate;

    if (control == nullptr)
        return false;

    // Then the click itself.
    select (*control);
    return true;
}
