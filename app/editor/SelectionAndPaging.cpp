// Which control a click on the surface selects, and how the click pages the surface:
// the eight channel buttons over five layers, the four knobs and the buttons below them
// over two banks, and the jog halves between the plain jog wheel and two
// zoom/direction pairs.

#include "editor/ContentComponent.h"
#include "editor/SurfaceSlots.h"
#include "model/This.h"

namespace
{
    juce::ValueTree entryOfCurrentMap (const Stavik& model, int id)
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

MappableButton* ContentComponent::findSelectedControl()
{
    for (auto* child : mixer.getChildren())
        if (auto* control = dynamic_cast<MappableButton*> (child))
            if (control->getControlId() != 0 && control->getControlId() == panelState.selectedControlId)
                return control;

    return nullptr;
}

void ContentComponent::clearToggleStates()
{
    for (auto* child : mixer.getChildren())
        if (auto* control = dynamic_cast<MappableButton*> (child))
            control->setToggleState (false, juce::dontSendNotification);
}

void ContentComponent::setToggleState (MappableButton* control, bool on)
{
    if (control == nullptr)
        return;

    control->setToggleState (on, juce::dontSendNotification);

    // The selected control takes the keyboard focus, so that the panel's keys reach the
    // panel through it. Only a control on the screen can hold the focus.
    if (on && control->isShowing())
        control->grabKeyboardFocus();
}

void ContentComponent::setToggleStates (MappableButton* control)
{
    if (control == nullptr)
        return;

    light (control);
    panelState.selectedControlId = selectAndPage (*control)->getControlId();
    lightPagingState();
}

void ContentComponent::lightPagingState()
{
    // The surface always shows the page it is on, whatever is selected: the layer of the
    // channel buttons, the second knob bank and the active zoom/direction button.
    const auto& page = panelState.page;
    light (mixer.getControl (SurfaceSlots::firstLayer + juce::jlimit (0, SurfaceSlots::numLayers - 1, page.layer)));
    light (mixer.getControl (SurfaceSlots::bank), page.knobsFiveToEight);

    for (int n = 0; n < (int) std::size (SurfaceSlots::zoomDirection); ++n)
        light (mixer.getControl (SurfaceSlots::zoomDirection[n]), page.zoomDirection == n + 1);
}

MappableButton* ContentComponent::selectAndPage (MappableButton& clicked)
{
    const int id = clicked.getControlId();

    if (ControlIds::channelButtons.contains (id))  return selectChannelButton (clicked);
    if (ControlIds::layers.contains (id))          return showLayer (ControlIds::layers.offsetOf (id));
    if (id == ControlIds::bank)                    return toggleKnobBank (clicked);
    if (isKnobAreaControl (id))                    return selectKnobAreaControl (clicked);
    if (ControlIds::zoomDirections.contains (id))  return toggleZoomDirection (clicked);
    if (id == ControlIds::jogWheel)                return selectJogWheel (clicked);
    if (ControlIds::jogPairs.contains (id))        return selectJogPairHalf (clicked);

    setToggleState (&clicked, true);
    return &clicked;
}

//==============================================================================
MappableButton* ContentComponent::selectChannelButton (MappableButton& button)
{
    // A channel button of the current layer; the layer's button lights with it.
    const int layer = panelState.page.layer;
    panelState.lastChannelPosition = button.getControlId() - ControlIds::channelButton (layer, 0);
    light (mixer.getControl (SurfaceSlots::firstLayer + layer));
    setToggleState (&button, true);
    return &button;
}

MappableButton* ContentComponent::showLayer (int layer)
{
    // The channel buttons show the layer, and the button at the same position is selected.
    panelState.page.layer = layer;

    for (int p = 0; p < SurfaceSlots::channelsPerLayer; ++p)
        mixer.getControl (SurfaceSlots::firstChannel + p)->setMapping (entryOfCurrentMap (model, ControlIds::channelButton (layer, p)));

    auto* selected = mixer.getControl (SurfaceSlots::firstChannel + panelState.lastChannelPosition);
    setToggleState (selected, true);
    return selected;
}

MappableButton* ContentComponent::toggleKnobBank (MappableButton& bankButton)
{
    // Knobs 5-8 and the buttons below them, or back; the control in the column last
    // selected is selected.
    const bool fiveToEight = panelState.page.knobsFiveToEight = ! panelState.page.knobsFiveToEight;
    light (&bankButton, fiveToEight);

    const auto knobs = ControlIds::knobsOfBank (fiveToEight);
    const auto below = ControlIds::belowKnobsOfBank (fiveToEight);

    for (int p = 0; p < SurfaceSlots::knobsPerBank; ++p)
    {
        mixer.getControl (SurfaceSlots::firstKnob + p)->setMapping (entryOfCurrentMap (model, knobs.first + p));
        mixer.getControl (SurfaceSlots::firstBelowKnob + p)->setMapping (entryOfCurrentMap (model, below.first + p));
    }

    auto* selected = mixer.getControl (SurfaceSlots::firstKnob + panelState.lastKnobColumn);
    setToggleState (selected, true);
    return selected;
}

MappableButton* ContentComponent::selectKnobAreaControl (MappableButton& control)
{
    // The bank button stays lit while bank 5-8 shows.
    panelState.lastKnobColumn = knobAreaColumn (control.getControlId());
    light (mixer.getControl (SurfaceSlots::bank), panelState.page.knobsFiveToEight);
    return &control;
}

MappableButton* ContentComponent::toggleZoomDirection (MappableButton& button)
{
    // A zoom/direction button switches its pair onto the jog halves; pressed again, it
    // switches off and the halves show the plain jog wheel.
    const int pressed = ControlIds::zoomDirections.offsetOf (button.getControlId()) + 1;

    auto& page = panelState.page;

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
        mixer.getControl (SurfaceSlots::jogHalf (half))->setMapping (entryOfCurrentMap (model, ControlIds::jogHalf (page.zoomDirection, half)));

    auto* selected = mixer.getControl (SurfaceSlots::jogHalf (panelState.lastJogHalf));

    // Both halves show the one jog wheel then: both light.
    if (! page.zoomDirectionActive())
        light (mixer.getControl (SurfaceSlots::oppositeJogHalf (panelState.lastJogHalf)));

    setToggleState (selected, true);
    return selected;
}

MappableButton* ContentComponent::selectJogWheel (MappableButton& half)
{
    // Both halves show the jog wheel: both light.
    light (mixer.getControl (SurfaceSlots::leftJog));
    light (mixer.getControl (SurfaceSlots::rightJog));
    return &half;
}

MappableButton* ContentComponent::selectJogPairHalf (MappableButton& half)
{
    const int id = half.getControlId();
    panelState.lastJogHalf = ControlIds::jogPairOf12.contains (id) ? ControlIds::jogPairOf12.offsetOf (id)
                                                                   : ControlIds::jogPairOf34.offsetOf (id);

    // The halves show a zoom/direction pair only while its button is active; keep it lit.
    if (panelState.page.zoomDirectionActive())
        light (mixer.getControl (SurfaceSlots::zoomDirection[panelState.page.zoomDirection - 1]));

    return &half;
}
