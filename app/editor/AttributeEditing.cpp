// The attribute selectors of the selected control: which are enabled, what they offer
// and show for the current mode, and how a choice is written back into the control.
//
// In the Mackie-protocol modes a control's mapping is a MIDI message: "Message Type",
// "Channel" and "Message Number". In the HUI modes it is a HUI function, shown as
// "Function" with the two bytes of its pair as "Value1" and "Value2". Only the two
// user-defined modes let the user change anything.

#include "editor/ContentComponent.h"
#include "editor/ControlTooltips.h"
#include "editor/HuiChoices.h"
#include "editor/PanelAccessibility.h"
#include "editor/SurfaceSlots.h"
#include "model/This.h"

namespace
{
    /** While no zoom/direction button is active both jog halves show the one jog wheel:
        an edit through one half is an edit through the other as well. */
    bool jogHalvesShared (int id, SurfacePage page) noexcept
    {
        return controlIsJog (id) && ! page.zoomDirectionActive();
    }

    /** Adds an item with the next id (ids are positions + 1). */
    void addNext (juce::ComboBox& box, const juce::String& text)
    {
        box.addItem (text, box.getNumItems() + 1);
    }

    /** "<position>) 0x<byte>", the position right-aligned in two places. */
    void addBytePair (juce::ComboBox& box, int position, int byte)
    {
        addNext (box, juce::String::formatted ("%2d) 0x%02X", position, byte));
    }

    //==============================================================================
    // What the selectors offer.

    void addMessageTypes (juce::ComboBox& box, int id)
    {
        const int numTypes = controlIsTouch (id) ? 4 : 3;   // only the touch sensor may send nothing

        for (int s = 0; s < numTypes; ++s)
            addNext (box, juce::String (s + 1) + ") " + Defa::msgTypes[(size_t) s].data());
    }

    void addFirstBytes (juce::ComboBox& box, int kind, SurfacePage page)
    {
        if (kind == CtKind::knob)
        {
            addBytePair (box, 0, HuiKnV1[0]);
        }
        else if (kind == CtKind::fader)
        {
            for (int p = 0; p < (int) HuiFdknV1.size(); ++p)
                addBytePair (box, p, HuiFdknV1[(size_t) p]);
        }
        else if (kind == CtKind::jogWheel && ! page.zoomDirectionActive())
        {
            addBytePair (box, 0, 13);
        }
        else
        {
            for (int p = 0; p < 30; ++p)
                addBytePair (box, p, HuiBnV1 (p));
        }
    }

    void addChannels (juce::ComboBox& box)
    {
        for (int channel = 1; channel <= 16; ++channel)
            addNext (box, juce::String (channel));
    }

    void addSecondBytes (juce::ComboBox& box, int kind, SurfacePage page)
    {
        if (kind == CtKind::button)
        {
            // The buttons' list alone leaves the position unpadded.
            for (int p = 0; p < (int) HuiBnV2.size(); ++p)
                addNext (box, juce::String::formatted ("%d) 0x%02X", p, HuiBnV2[(size_t) p]));
        }
        else if (kind == CtKind::knob)
        {
            for (int p = 0; p < 8; ++p)
                addBytePair (box, p, p);
        }
        else if (kind == CtKind::jogWheel)
        {
            if (page.zoomDirectionActive())
                for (int p = 0; p < (int) HuiBnV2.size(); ++p)
                    addBytePair (box, p, HuiBnV2[(size_t) p]);
            else
                addBytePair (box, 0, HuiJogV2[0]);
        }
        else
        {
            for (int p = 0; p < 9; ++p)
                addBytePair (box, p, HuiFdknV2 (p));
        }
    }

    void addFunctions (MapComboBox& box, const WorkingTables& tables, CtMode m, int id, SurfacePage page)
    {
        const int k = Defa::kindForCid (id);
        const int t = Defa::getMsgType (tables, m, id);
        const int count = Defa::nSelsInFunc2 (m, k, page);

        for (int i = 0; i < count; ++i)
        {
            const auto name = Defa::getName3 (m, k, i, t, page);
            addNext (box, m.isHui() ? juce::String::formatted ("%d) ", i) + name
                                    : juce::String::formatted ("%-2d", i) + ") " + name);
            box.getValues().add (Defa::getValue2 (tables, m, k, i));
        }
    }

    //==============================================================================
    // Which choice shows a control's current mapping.

    int positionOfFirstByte (int kind, int first, SurfacePage page)
    {
        switch (kind)
        {
            case CtKind::knob:      return Kn_V1ToIndx (first);
            case CtKind::jogWheel:  return page.zoomDirectionActive() ? Btn_V1ToIndx (first) : Jog_V1ToIndx (first);
            case CtKind::fader:     return Fdkn_V1ToIndx (first);
            default:                return Btn_V1ToIndx (first);
        }
    }

    int positionOfSecondByte (int kind, int second, SurfacePage page)
    {
        switch (kind)
        {
            case CtKind::knob:      return Kn_V2ToIndx (second);
            case CtKind::jogWheel:  return page.zoomDirectionActive() ? Btn_V2ToIndx (second) : Jog_V2ToIndx (second);
            case CtKind::fader:     return Fdkn_V2ToIndx (second);
            default:                return Btn_V2ToIndx (second);
        }
    }
}

//==============================================================================
void ContentComponent::stabilize_controls()
{
    const auto m = model.getCurrentCtMode();

    ptclBox.setEnabled (isUsdf (m));
    refsBox.setEnabled (m.choosesMessageNumbers());
    triggerModeBox.setVisible (panelState.testMode && m.isMack());

    refsBox.setSelectedId (refsBox.isEnabled() ? model.getCurrentCtRefs().getIndex() + 1 : -1, juce::dontSendNotification);

    typeLabel.setText (m.isMack() ? "Message Type" : "Value1", juce::dontSendNotification);
    chanLabel.setText (m.isMack() ? "Channel" : "Value2", juce::dontSendNotification);
    funcLabel.setText (showFuncOrMsg (m) ? "Function" : "Message Number", juce::dontSendNotification);

    ptclBox.setSelectedId (model.getCurrPtcl() + 1, juce::dontSendNotification);

    // Regenerates the current map from the working tables and rebinds the surface.
    mixer.setButtonTypes();
    lightPagingState();

    refreshAttributeBoxes();
    updateFileLabel();   // the file of the map shown, whichever mode that is
    ControlTooltips::describePanel (*this);   // what is disabled in this mode, and why
    PanelAccessibility::describe (*this);     // the same for screen readers
}

void ContentComponent::refreshAttributeBoxes()
{
    if (auto* selected = findSelectedControl())
        updAttrBoxesWith (*selected);
}

void ContentComponent::updAttrBoxesWith (MappableButton& control)
{
    if (! ControlIds::mapped.contains (control.getControlId()))
        return;

    updWith (typeBox, control);
    updWith (funcBox, control);
    updWith (chanBox, control);
    updWith (triggerModeBox, control);
    ControlTooltips::describePanel (*this);   // the boxes' enabled states may have changed
    PanelAccessibility::describe (*this);
}

void ContentComponent::updWith (MapComboBox& box, MappableButton& control)
{
    box.clear (juce::dontSendNotification);
    box.getValues().clear();

    fillChoices (box, control.getControlId());
    updEnabledState (box);

    // A position the box does not hold shows none.
    box.setSelectedItemIndex (currentChoice (box, control), juce::dontSendNotification);

    control.updateText();
}

void ContentComponent::fillChoices (MapComboBox& box, int id)
{
    const auto m = model.getCurrentCtMode();

    if (&box == &typeBox)
    {
        if (m.isMack())
            addMessageTypes (box, id);
        else
            addFirstBytes (box, Defa::kindForCid (id), panelState.page);
    }
    else if (&box == &chanBox)
    {
        if (m.isMack())
            addChannels (box);
        else
            addSecondBytes (box, Defa::kindForCid (id), panelState.page);
    }
    else if (&box == &funcBox)
    {
        addFunctions (box, model.getWorkingTables(), m, id, panelState.page);
    }
    else if (&box == &triggerModeBox)
    {
        for (const auto& text : Defa::triggerModes)
            addNext (box, text.data());
    }
}

void ContentComponent::updEnabledState (MapComboBox& box)
{
    const auto m = model.getCurrentCtMode();

    if (&box == &typeBox || &box == &chanBox)
        box.setEnabled (isUsdf (m));
    else if (&box == &funcBox)
        box.setEnabled (isFunBoxNeedToEna (m));
    else if (&box == &triggerModeBox)
    {
        // Shown only in test mode.
        box.setVisible (panelState.testMode);
        if (box.caption != nullptr)
            box.caption->setVisible (panelState.testMode);
    }
}

int ContentComponent::currentChoice (MapComboBox& box, MappableButton& control)
{
    const auto m = model.getCurrentCtMode();
    const int id = control.getControlId();
    const int k = Defa::kindForCid (id);
    const bool userHui = m.isUdHui();
    const auto page = panelState.page;

    if (&box == &typeBox)
    {
        if (m.isMack())
            return Defa::selForMsgType (Defa::getMsgType (model.getWorkingTables(), m, id));

        return userHui ? positionOfFirstByte (k, control.getV1(), page) : -1;
    }

    if (&box == &chanBox)
    {
        if (m.isMack())
            return Defa::getChan (model.getWorkingTables(), m, id) - 1;

        return userHui ? positionOfSecondByte (k, control.getV2(), page) : -1;
    }

    if (&box == &funcBox)
    {
        if (userHui)
            return Defa::V1V2ToFnIndx (k, control.getV1(), control.getV2(), page);
        else if (m.isHui())   // the fixed HUI map: its value is the function
            return Defa::selForval2 (model.getWorkingTables(), m, k, control.getIntValue(), page);
        else
            return Defa::getMsVal (model.getWorkingTables(), m, id);
    }

    if (&box == &triggerModeBox)
        return model.getTriggerMode();

    return -1;
}

//==============================================================================
MappableButton* ContentComponent::otherJogHalf()
{
    return mixer.getControl (SurfaceSlots::oppositeJogHalf (panelState.lastJogHalf));
}

void ContentComponent::attributeBoxChanged (MapComboBox& box)
{
    if (&box == &triggerModeBox)
    {
        triggerModeChosen();
        return;
    }

    auto* ctl = findSelectedControl();

    if (ctl == nullptr)
        return;

    if (&box == &typeBox)
        typeChosen (*ctl);
    else if (&box == &chanBox)
        channelChosen (*ctl);
    else if (&box == &funcBox)
        functionChosen (*ctl);
}

void ContentComponent::triggerModeChosen()
{
    // Travels in the start message of the next upload; needs no control.
    const int n = triggerModeBox.getSelectedId();

    if (n == 1 || n == 2)
        model.setTriggerMode (n - 1);
}

void ContentComponent::typeChosen (MappableButton& ctl)
{
    const auto m = model.getCurrentCtMode();
    const int id = ctl.getControlId();
    const int k = Defa::kindForCid (id);
    const bool userHui = m.isUdHui();
    const int s = typeBox.getSelectedId() - 1;

    if (! juce::isPositiveAndBelow (s, userHui ? 30 : (int) Defa::typOfSele.size()))
        return;

    if (userHui)
    {
        const int first = IndexToV1 (k, s, panelState.page);
        ctl.setV1 (m, k, first);
        ctl.setVal (Defa::V1V2ToFnIndx (k, first, ctl.getV2(), panelState.page));
    }
    else
    {
        ctl.setMsgType (Defa::typOfSele[(size_t) s]);
    }

    updWith (funcBox, ctl);

    if (! userHui && jogHalvesShared (id, panelState.page))
        if (auto* other = otherJogHalf())
            other->setMsgType (Defa::typOfSele[(size_t) s]);
}

void ContentComponent::channelChosen (MappableButton& ctl)
{
    const auto m = model.getCurrentCtMode();
    const int id = ctl.getControlId();
    const int k = Defa::kindForCid (id);
    const int s = chanBox.getSelectedId() - 1;

    if (s < 0)
        return;

    // The function selector follows the half written last.
    MappableButton* written = &ctl;

    if (m.isUdHui())
    {
        const int second = IndexToV2 (k, s, panelState.page);
        ctl.setV2 (m, k, second);
        ctl.setVal (Defa::V1V2ToFnIndx (k, ctl.getV1(), second, panelState.page));
    }
    else
    {
        ctl.setChan (s + 1);

        if (jogHalvesShared (id, panelState.page))
        {
            if (auto* other = otherJogHalf())
                written = other;

            written->setChan (s + 1);
        }
    }

    updWith (funcBox, *written);
}

void ContentComponent::functionChosen (MappableButton& ctl)
{
    const auto m = model.getCurrentCtMode();
    const int id = ctl.getControlId();
    const int k = Defa::kindForCid (id);
    const int f = funcBox.getSelectedItemIndex();

    if (f < 0)
        return;

    if (m.isUdHui())
    {
        const auto page = panelState.page;
        const int first  = FnIndxToV1V2 (k, f, 1, page) & 0xff;
        const int second = FnIndxToV1V2 (k, f, 2, page) & 0xff;
        ctl.setV1 (m, k, first);
        ctl.setV2 (m, k, second);
        ctl.setVal (Defa::V1V2ToFnIndx (k, first, second, page));
        updWith (typeBox, ctl);
        updWith (chanBox, ctl);
        return;
    }

    auto* written = &ctl;

    if (jogHalvesShared (id, panelState.page))
        if (auto* other = otherJogHalf())
            written = other;

    written->setVal (f);
}
