// The attribute selectors of the selected control: which are enabled, what they offer
// and show for the current mode, and how a choice is written back into the control.
//
// In the Mackie-protocol modes a control's mapping is a MIDI message: "Message Type",
// "Channel" and "Message Number". In the HUI modes it is a HUI function, shown as
// "Function" with the two bytes of its pair as "Value1" and "Value2". Only the two
// user-defined modes let the user change anything.

#include "editor/selectors/AttributeSelectors.h"

#include "editor/selectors/HuiChoices.h"
#include "editor/selectors/PanelCaption.h"
#include "editor/surface/SurfaceSelection.h"
#include "editor/surface/SurfaceSlots.h"
#include "model/MappingModel.h"

namespace
{
    /** While no zoom/direction button is active both jog halves show the one jog wheel:
        an edit through one half is an edit through the other as well. */
    bool jogHalvesShared (int id, SurfacePage page) noexcept
    {
        // True only for a jog half while the page has no active zoom/direction button; typeChosen,
        // channelChosen and functionChosen then also write the opposite half, which
        // selection.oppositeJogHalf() returns.
        return controlIsJog (id) && ! page.zoomDirectionActive();
    }

    /** Adds an item with the next id (ids are positions + 1). */
    void addNext (juce::ComboBox& box, const juce::String& text)
    {
        // Ids run 1, 2, 3… in the order items are added, so getSelectedId() - 1 is the item's
        // position. typeChosen, channelChosen and triggerModeChosen rely on this.
        box.addItem (text, box.getNumItems() + 1);
    }

    /** "<position>) 0x<byte>", the position right-aligned in two places. */
    void addBytePair (juce::ComboBox& box, int position, int byte)
    {
        // For example, position 3 with byte 0x40 gives " 3) 0x40", and position 12 with byte 0x0C
        // gives "12) 0x0C".
        addNext (box, juce::String::formatted ("%2d) 0x%02X", position, byte));
    }

    //==============================================================================
    // What the selectors offer.

    void addMessageTypes (juce::ComboBox& box, int id)
    {
        // Positions 0..2 (or 0..3 for touch) index messageTypeChoices; typeChosen maps the chosen
        // position back through typeBytesOfChoices.
        const int numTypes = controlIsTouch (id) ? 4 : 3;   // only the touch sensor may send nothing

        // Each label is numbered from 1, so the entry at position s reads "<s+1>) <name>".
        for (int s = 0; s < numTypes; ++s)
            addNext (box, juce::String (s + 1) + ") " + MappingRules::messageTypeChoices[(size_t) s].data());
    }

    // The order of the checks matters: a jog half on a page with an active zoom/direction button
    // falls through to the 30 button zones. The positions match what IndexToV1 returns for the
    // same kind and page.
    void addFirstBytes (juce::ComboBox& box, int kind, SurfacePage page)
    {
        if (kind == CtKind::knob)
        {
            // Knobs get a single choice at position 0, matching Kn_V1ToIndx, which always returns
            // 0.
            addBytePair (box, 0, HuiKnV1[0]);
        }
        else if (kind == CtKind::fader)
        {
            for (int p = 0; p < (int) HuiFdknV1.size(); ++p)
                addBytePair (box, p, HuiFdknV1[(size_t) p]);
        }
        else if (kind == CtKind::jogWheel && ! page.zoomDirectionActive())
        {
            // The plain jog wheel offers only first byte 13, the same byte IndexToV1 returns for a
            // jog half without an active zoom/direction button.
            addBytePair (box, 0, 13);
        }
        else
        {
            // Thirty zones at positions 0..29; typeChosen accepts exactly this range in User
            // Define HUI.
            for (int p = 0; p < 30; ++p)
                addBytePair (box, p, HuiBnV1 (p));
        }
    }

    void addChannels (juce::ComboBox& box)
    {
        // Channel n sits at position n - 1. currentChoice returns getChan - 1, and channelChosen
        // writes position + 1.
        for (int channel = 1; channel <= 16; ++channel)
            addNext (box, juce::String (channel));
    }

    // Second bytes follow the same kind rules as IndexToV2 and positionOfSecondByte, so a byte
    // read back from the control selects the item it was written from.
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
            // For knobs the second byte equals its position (0..7), as in IndexToV2 and
            // Kn_V2ToIndx.
            for (int p = 0; p < 8; ++p)
                addBytePair (box, p, p);
        }
        else if (kind == CtKind::jogWheel)
        {
            // With a zoom/direction button active, a jog half takes the button ports with padded
            // positions, unlike plain buttons.
            if (page.zoomDirectionActive())
                for (int p = 0; p < (int) HuiBnV2.size(); ++p)
                    addBytePair (box, p, HuiBnV2[(size_t) p]);
            else
                addBytePair (box, 0, HuiJogV2[0]);
        }
        else
        {
            // Faders and any kind not tested above get the nine channels 0..8 from HuiFdknV2.
            for (int p = 0; p < 9; ++p)
                addBytePair (box, p, HuiFdknV2 (p));
        }
    }

    // The function names depend on the control's message type t, which is why typeChosen refills
    // this box after a type change.
    void addFunctions (MapComboBox& box, const WorkingTables& tables, CtMode m, int id, SurfacePage page)
    {
        const int k = MappingRules::kindForCid (id);
        const int t = MappingRules::getMsgType (tables, m, id);
        const int count = MappingRules::choiceCount (m, k, page);

        for (int i = 0; i < count; ++i)
        {
            const auto name = MappingRules::choiceText (m, k, i, t, page);
            // HUI modes read "3) name"; the other modes pad the number to the left in two places,
            // giving "3 ) name".
            addNext (box, m.isHui() ? juce::String::formatted ("%d) ", i) + name
                                    : juce::String::formatted ("%-2d", i) + ") " + name);
            // getValues() is kept parallel to the items, so position i holds the value of choice
            // i. refill clears both together.
            box.getValues().add (MappingRules::valueOfChoice (tables, m, k, i));
        }
    }
}

//==============================================================================
AttributeSelectors::AttributeSelectors (MappingModel& modelToEdit, SurfaceSelection& selectionToFollow)
    : model (modelToEdit), selection (selectionToFollow)
{
}

// The captions take their text from the mode passed in; showMode rewrites them later when the mode
// changes.
void AttributeSelectors::addTo (juce::Component& panel, juce::ComboBox::Listener& listener, CtMode mode)
{
    const std::tuple<juce::Label*, juce::String, MapComboBox*> shown[] = {
        { &functionCaption, mode.choosesMessageNumbers() ? "Message Number" : "Function", &functionBox },
        { &channelCaption, mode.isMackieProtocol() ? "Channel" : "Value2", &channelBox },
        { &typeCaption, mode.isMackieProtocol() ? "Message Type" : "Value1", &typeBox },
    };

    for (auto [caption, text, box] : shown)
    {
        // The final argument sets the initial visibility: these three are shown, while the two in
        // the next list start hidden.
        PanelCaption::addWithSelector (panel, *caption, text, *box, listener, true);
        box->setWantsKeyboardFocus (false);
    }

    functionBox.setTextWhenNoChoicesAvailable ("(please select a control)");

    // Direction and trigger mode start hidden.
    const std::tuple<juce::Label*, const char*, MapComboBox*> hidden[] = {
        { &directionCaption, "Direction", &directionBox },
        { &triggerModeCaption, "Trigger Mode", &triggerModeBox },
    };

    for (auto [caption, text, box] : hidden)
    {
        PanelCaption::addWithSelector (panel, *caption, text, *box, listener, false);
        box->setWantsKeyboardFocus (false);
    }

    // Linking the caption lets updateEnabledState show and hide it together with its box.
    triggerModeBox.caption = &triggerModeCaption;
}

// Only the caption texts and the trigger-mode box change here; the boxes' contents are refilled
// separately through showSelectedControl or showControl.
void AttributeSelectors::showMode()
{
    const auto m = model.getCurrentMode();

    // Here the trigger-mode box needs test mode and a Mackie-protocol mode. Its caption is left
    // unchanged.
    triggerModeBox.setVisible (selection.getState().testMode && m.isMackieProtocol());
    typeCaption.setText (m.isMackieProtocol() ? "Message Type" : "Value1", juce::dontSendNotification);
    channelCaption.setText (m.isMackieProtocol() ? "Channel" : "Value2", juce::dontSendNotification);
    functionCaption.setText (m.choosesMessageNumbers() ? "Message Number" : "Function", juce::dontSendNotification);
}

// Unlike updateEnabledState, this also sets the box's enabled state.
void AttributeSelectors::showTestMode (bool on)
{
    triggerModeCaption.setVisible (on);
    triggerModeBox.setVisible (on);
    triggerModeBox.setEnabled (on);
}

// Only the function box is refilled, and only for ids in ControlIds::mapped; the other boxes keep
// their items and selection.
void AttributeSelectors::showFunctionOfSelected()
{
    if (auto* selected = selection.getSelectedControl())
        if (ControlIds::mapped.contains (selected->getControlId()))
            refill (functionBox, *selected);
}

// The three map selectors go through performChange so each choice becomes one undoable "Edit"
// step. The trigger mode bypasses it and is not undoable.
bool AttributeSelectors::writeChoice (juce::ComboBox& box)
{
    if (&box == &typeBox || &box == &channelBox || &box == &functionBox)
    {
        // An edit of the map: one step the user can undo.
        model.performChange ("Edit", [this, &box] { writeBack (static_cast<MapComboBox&> (box)); });
    }
    else if (&box == &triggerModeBox)
    {
        writeBack (triggerModeBox);   // a setting of the upload, not of the map
    }
    else
    {
        return false;
    }

    return true;
}

void AttributeSelectors::showSelectedControl()
{
    if (auto* selected = selection.getSelectedControl())
        showControl (*selected);
}

// Ids outside ControlIds::mapped leave every box unchanged and onRefilled is not called.
void AttributeSelectors::showControl (MappableButton& control)
{
    if (! ControlIds::mapped.contains (control.getControlId()))
        return;

    refill (typeBox, control);
    refill (functionBox, control);
    refill (channelBox, control);
    refill (triggerModeBox, control);

    if (onRefilled != nullptr)
        onRefilled();   // the boxes' enabled states may have changed
}

// Clearing and selecting with dontSendNotification keeps the refill from reaching the listener, so
// it never writes the control back as if the user had chosen.
void AttributeSelectors::refill (MapComboBox& box, MappableButton& control)
{
    box.clear (juce::dontSendNotification);
    box.getValues().clear();

    fillChoices (box, control.getControlId());
    updateEnabledState (box);

    // A position the box does not hold shows none.
    box.setSelectedItemIndex (currentChoice (box, control), juce::dontSendNotification);

    // The control's own text is brought in line after its boxes.
    control.updateText();
}

// directionBox matches no branch and stays empty.
void AttributeSelectors::fillChoices (MapComboBox& box, int id)
{
    const auto m = model.getCurrentMode();

    if (&box == &typeBox)
    {
        if (m.isMackieProtocol())
            addMessageTypes (box, id);
        else
            addFirstBytes (box, MappingRules::kindForCid (id), selection.getState().page);
    }
    else if (&box == &channelBox)
    {
        if (m.isMackieProtocol())
            addChannels (box);
        else
            addSecondBytes (box, MappingRules::kindForCid (id), selection.getState().page);
    }
    else if (&box == &functionBox)
    {
        addFunctions (box, model.getWorkingTables(), m, id, selection.getState().page);
    }
    else if (&box == &triggerModeBox)
    {
        for (const auto& text : MappingRules::triggerModes)
            addNext (box, text.data());
    }
}

// The three map selectors are editable only in the two user-defined modes. For the trigger-mode
// box, only visibility follows test mode; its enabled state is left to showTestMode.
void AttributeSelectors::updateEnabledState (MapComboBox& box)
{
    const auto m = model.getCurrentMode();

    if (&box == &typeBox || &box == &channelBox || &box == &functionBox)
        box.setEnabled (m.isUserDefined());
    else if (&box == &triggerModeBox)
    {
        // Shown only in test mode.
        box.setVisible (selection.getState().testMode);
        if (box.caption != nullptr)
            box.caption->setVisible (selection.getState().testMode);
    }
}

// In the fixed HUI mode, the type and channel boxes return -1 and show no choice; only the
// function box shows the mapping.
int AttributeSelectors::currentChoice (MapComboBox& box, MappableButton& control)
{
    const auto m = model.getCurrentMode();
    const int id = control.getControlId();
    const int k = MappingRules::kindForCid (id);
    const bool userHui = m.isUserDefinedHui();
    const auto page = selection.getState().page;

    if (&box == &typeBox)
    {
        if (m.isMackieProtocol())
            return MappingRules::choiceOfTypeByte (MappingRules::getMsgType (model.getWorkingTables(), m, id));

        // For example, a fader with first byte 0x40 gives 0x40 / 64 = 1, the pan entry; with 0x20
        // it gives 0, the volume entry.
        return userHui ? positionOfFirstByte (k, control.getV1(), page) : -1;
    }

    if (&box == &channelBox)
    {
        if (m.isMackieProtocol())
            return MappingRules::getChan (model.getWorkingTables(), m, id) - 1;

        return userHui ? positionOfSecondByte (k, control.getV2(), page) : -1;
    }

    if (&box == &functionBox)
    {
        if (userHui)
            return MappingRules::huiFunctionOfPair (k, control.getV1(), control.getV2(), page);
        else if (m.isHui())   // the fixed HUI map: its value is the function
            return MappingRules::choiceOfValue (model.getWorkingTables(), m, k, control.getIntValue(), page);
        else
            return MappingRules::messageNumberOf (model.getWorkingTables(), m, id);
    }

    if (&box == &triggerModeBox)
        return model.getTriggerMode();

    return -1;
}

//==============================================================================
void AttributeSelectors::writeBack (MapComboBox& box)
{
    // The trigger mode is handled before the selected control is looked up, so it is written even
    // while no control is selected.
    if (&box == &triggerModeBox)
    {
        triggerModeChosen();
        return;
    }

    auto* ctl = selection.getSelectedControl();

    if (ctl == nullptr)
        return;

    if (&box == &typeBox)
        typeChosen (*ctl);
    else if (&box == &channelBox)
        channelChosen (*ctl);
    else if (&box == &functionBox)
        functionChosen (*ctl);
}

// Only ids 1 and 2 are accepted, stored as 0 and 1; no selection (id 0) changes nothing.
void AttributeSelectors::triggerModeChosen()
{
    // Travels in the start message of the next upload; needs no control.
    const int n = triggerModeBox.getSelectedId();

    if (n == 1 || n == 2)
        model.setTriggerMode (n - 1);
}

// A position outside the offered range is ignored; the limit is 30 zones in User Define HUI and
// the size of typeBytesOfChoices otherwise.
void AttributeSelectors::typeChosen (MappableButton& ctl)
{
    const auto m = model.getCurrentMode();
    const int id = ctl.getControlId();
    const int k = MappingRules::kindForCid (id);
    const bool userHui = m.isUserDefinedHui();
    const int s = typeBox.getSelectedId() - 1;

    if (! juce::isPositiveAndBelow (s, userHui ? 30 : (int) MappingRules::typeBytesOfChoices.size()))
        return;

    if (userHui)
    {
        // For example, a fader at position 1 gives entryOr0 (HuiFdknV1, 1) = 0x40. The function
        // value is then recomputed from the new first byte and the unchanged second byte.
        const int first = IndexToV1 (k, s, selection.getState().page);
        ctl.setV1 (m, k, first);
        ctl.setVal (MappingRules::huiFunctionOfPair (k, first, ctl.getV2(), selection.getState().page));
    }
    else
    {
        ctl.setMsgType (MappingRules::typeBytesOfChoices[(size_t) s]);
    }

    refill (functionBox, ctl);

    if (! userHui && jogHalvesShared (id, selection.getState().page))
        if (auto* other = selection.oppositeJogHalf())
            other->setMsgType (MappingRules::typeBytesOfChoices[(size_t) s]);
}

// A negative position (no selection) leaves the control unchanged.
void AttributeSelectors::channelChosen (MappableButton& ctl)
{
    const auto m = model.getCurrentMode();
    const int id = ctl.getControlId();
    const int k = MappingRules::kindForCid (id);
    const int s = channelBox.getSelectedId() - 1;

    if (s < 0)
        return;

    // The function selector follows the half written last.
    MappableButton* written = &ctl;

    if (m.isUserDefinedHui())
    {
        // For example, a knob at position 5 gets second byte 5. The function is recomputed from
        // the kept first byte.
        const int second = IndexToV2 (k, s, selection.getState().page);
        ctl.setV2 (m, k, second);
        ctl.setVal (MappingRules::huiFunctionOfPair (k, ctl.getV1(), second, selection.getState().page));
    }
    else
    {
        ctl.setChan (s + 1);

        if (jogHalvesShared (id, selection.getState().page))
        {
            if (auto* other = selection.oppositeJogHalf())
                written = other;

            // If no opposite half is found, written is still ctl and gets the same channel again.
            written->setChan (s + 1);
        }
    }

    refill (functionBox, *written);
}

// The function box uses its item position directly, the same index its parallel value list and the
// HUI function list use.
void AttributeSelectors::functionChosen (MappableButton& ctl)
{
    const auto m = model.getCurrentMode();
    const int id = ctl.getControlId();
    const int k = MappingRules::kindForCid (id);
    const int f = functionBox.getSelectedItemIndex();

    if (f < 0)
        return;

    if (m.isUserDefinedHui())
    {
        const auto page = selection.getState().page;
        // Each byte of the function's pair is kept to 0..255. Both selectors are then refilled so
        // they show the new pair.
        const int first  = FnIndxToV1V2 (k, f, 1, page) & 0xff;
        const int second = FnIndxToV1V2 (k, f, 2, page) & 0xff;
        ctl.setV1 (m, k, first);
        ctl.setV2 (m, k, second);
        ctl.setVal (MappingRules::huiFunctionOfPair (k, first, second, page));
        refill (typeBox, ctl);
        refill (channelBox, ctl);
        return;
    }

    auto* written = &ctl;

    // When the jog halves are shared and an opposite half exists, the value is written to that
    // half rather than to ctl.
    if (jogHalvesShared (id, selection.getState().page))
        if (auto* other = selection.oppositeJogHalf())
            written = other;

    written->setVal (f);
}
