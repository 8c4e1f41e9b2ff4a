// Which control a click on the surface selects, and how the click pages the surface:
// the eight channel buttons over five layers, the four knobs and the buttons below them
// over two banks, and the jog halves between the plain jog wheel and two
// zoom/direction pairs.

#include "editor/ContentComponent.h"
#include "editor/EditorState.h"
#include "mapping/SurfacePaging.h"
#include "model/This.h"

int last_cid = 0;
int iSel1of8Lastime = 0;
int iSelKnoLastime = 0;
int iSelJogLRLastime = 0;

namespace
{
    // Slots of the surface (creation order of its controls).
    constexpr int firstKnobSlot     = 0;    // knobs 0..3, the buttons below them 4..7
    constexpr int firstLayerSlot    = 8;    // layer buttons, ids 100..104
    constexpr int bankSlot          = 15;   // "(5-8)", id 105
    constexpr int firstChannelSlot  = 23;   // channel buttons 23..30
    constexpr int leftJogSlot       = 51;
    constexpr int rightJogSlot      = 52;

    /** Zoom/direction buttons by iSelDireZoomLastime - 1: ids 108, 109, 110, 111. */
    constexpr int zoomDirectionSlots[] = { 47, 49, 48, 50 };

    juce::ValueTree entryOfCurrentMap (int id)
    {
        return Stavik::getInstance()->getCurrentMap().getControlById (id);
    }
}

MappableButton* ContentComponent::findSelectedControl()
{
    for (auto* child : mixer.getChildren())
        if (auto* control = dynamic_cast<MappableButton*> (child))
            if (control->getControlId() != 0 && control->getControlId() == last_cid)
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

    const auto slot = [this] (int index) { return mixer.getControl (index); };

    control->setToggleState (true, juce::dontSendNotification);
    MappableButton* selected = control;
    const int n = control->getControlId();

    if (inRange (n, 1, 40))
    {
        // A channel button of the current layer; the layer's button lights with it.
        iSel1of8Lastime = n - iSelLayerLastime * 8 - 1;
        slot (firstLayerSlot + iSelLayerLastime)->setToggleState (true, juce::dontSendNotification);
        setToggleState (selected, true);
    }
    else if (inRange (n, 100, 104))
    {
        // A layer: the channel buttons show it, and the button at the same position is selected.
        iSelLayerLastime = n - 100;

        for (int p = 0; p < 8; ++p)
            slot (firstChannelSlot + p)->setMapping (entryOfCurrentMap (p + iSelLayerLastime * 8 + 1));

        selected = slot (firstChannelSlot + iSel1of8Lastime);
        setToggleState (selected, true);
    }
    else if (n == 105)
    {
        // The bank toggle: knobs 5-8 and the buttons 72..75 below them, or back.
        bState5to8 = ! bState5to8;
        control->setToggleState (bState5to8, juce::dontSendNotification);
        const int b = bState5to8 ? 1 : 0;

        for (int p = 0; p < 4; ++p)
        {
            slot (firstKnobSlot + p)->setMapping (entryOfCurrentMap (p + 4 * b + 77));
            slot (firstKnobSlot + 4 + p)->setMapping (entryOfCurrentMap (p + 9 * b + 63));
        }

        selected = slot (firstKnobSlot + iSelKnoLastime);
        setToggleState (selected, true);
    }
    else if (inRange (n, 77, 84) || inRange (n, 63, 66) || inRange (n, 72, 75))
    {
        if (inRange (n, 77, 80))       iSelKnoLastime = n - 77;
        else if (inRange (n, 81, 84))  iSelKnoLastime = n - 81;
        else if (inRange (n, 63, 66))  iSelKnoLastime = n - 59;
        else                           iSelKnoLastime = n - 68;

        slot (bankSlot)->setToggleState (bState5to8, juce::dontSendNotification);
    }
    else if (inRange (n, 108, 111))
    {
        // A zoom/direction button switches its pair onto the jog halves; pressed again,
        // it switches off and the halves show the plain jog wheel.
        const int k = n - 107;

        if (k != iSelDireZoomLastime)
        {
            iSelDireZoomLastime = k;
        }
        else
        {
            iSelDireZoomLastime = 0;
            control->setToggleState (false, juce::dontSendNotification);
        }

        for (int h = 0; h < 2; ++h)
        {
            const int id = iSelDireZoomLastime == 0 ? 85
                                                    : (iSelDireZoomLastime / 3 > 0 ? 70 : 68) + h;
            slot (leftJogSlot + h)->setMapping (entryOfCurrentMap (id));
        }

        selected = slot (iSelJogLRLastime == 0 ? leftJogSlot : rightJogSlot);

        // Both halves show the one jog wheel then: both light.
        if (iSelDireZoomLastime == 0)
            slot (iSelJogLRLastime == 0 ? rightJogSlot : leftJogSlot)->setToggleState (true, juce::dontSendNotification);

        setToggleState (selected, true);
    }
    else if (n == 85)
    {
        slot (leftJogSlot)->setToggleState (true, juce::dontSendNotification);
        slot (rightJogSlot)->setToggleState (true, juce::dontSendNotification);
    }
    else if (inRange (n, 68, 71))
    {
        iSelJogLRLastime = inRange (n, 68, 69) ? n - 68 : n - 70;

        // The halves show a zoom/direction pair only while its button is active; keep it lit.
        if (inRange (iSelDireZoomLastime, 1, 4))
            slot (zoomDirectionSlots[iSelDireZoomLastime - 1])->setToggleState (true, juce::dontSendNotification);
    }
    else
    {
        setToggleState (selected, true);
    }

    last_cid = selected->getControlId();
}
