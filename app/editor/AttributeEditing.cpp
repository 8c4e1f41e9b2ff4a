// The attribute selectors of the selected control: which are enabled, what they offer
// and show for the current mode, and how a choice is written back into the control.
//
// In the Mackie-protocol modes a control's mapping is a MIDI message: "Message Type",
// "Channel" and "Message Number". In the HUI modes it is a HUI function, shown as
// "Function" with the two bytes of its pair as "Value1" and "Value2". Only the two
// user-defined modes let the user change anything.

#include "editor/ContentComponent.h"
#include "editor/EditorState.h"
#include "editor/HuiChoices.h"
#include "model/This.h"
#include "upload/UploadMessages.h"

namespace
{
    Stavik& model()
    {
        auto* instance = Stavik::getInstance();
        jassert (instance != nullptr);
        return *instance;
    }

    bool zoomDirectionActive() noexcept   { return iSelDireZoomLastime != 0; }

    /** Adds an item with the next id (ids are positions + 1). */
    void addNext (juce::ComboBox& box, const juce::String& text)
    {
        box.addItem (text, box.getNumItems() + 1);
    }

    juce::String bytePair (const char* format, int position, int byte)
    {
        return juce::String::formatted (format, position, byte);
    }
}

//==============================================================================
void ContentComponent::stabilize_controls()
{
    const auto m = model().getCurrentCtMode();

    ptclBox.setEnabled (isUsdf (m));
    refsBox.setEnabled (m.choosesMessageNumbers());
    triggerModeBox.setVisible (bTest && m.isMack());

    refsBox.setSelectedId (refsBox.isEnabled() ? model().getCurrentCtRefs().getIndex() + 1 : -1, juce::dontSendNotification);

    typeLabel.setText (m.isMack() ? "Message Type" : "Value1", juce::dontSendNotification);
    chanLabel.setText (m.isMack() ? "Channel" : "Value2", juce::dontSendNotification);
    funcLabel.setText (showFuncOrMsg (m) ? "Function" : "Message Number", juce::dontSendNotification);

    ptclBox.setSelectedId (model().getCurrPtcl() + 1, juce::dontSendNotification);

    // Regenerates the current map from the working tables and rebinds the surface.
    mixer.setButtonTypes();

    if (auto* selected = findSelectedControl())
        if (inRange (selected->getControlId(), 1, 87))
            updAttrBoxesWith (*selected);
}

void ContentComponent::updAttrBoxesWith (MappableButton& control)
{
    if (! inRange (control.getControlId(), 1, 87))
        return;

    updWith (typeBox, control);
    updWith (funcBox, control);
    updWith (chanBox, control);
    updWith (triggerModeBox, control);
}

void ContentComponent::updWith (MapComboBox& box, MappableButton& control)
{
    const auto m = model().getCurrentCtMode();
    const int id = control.getControlId();
    const int k = cid2kind (id);
    const int t = Defa::getMsgType (m, id);
    const bool z = zoomDirectionActive();
    const bool userHui = m.isUdHui();

    box.clear (juce::dontSendNotification);
    box.getValues().clear();

    // 1. The choices.
    if (&box == &typeBox)
    {
        if (m.isMack())
        {
            const int numTypes = controlIsTouch (id) ? 4 : 3;   // only the touch sensor may send nothing

            for (int s = 0; s < numTypes; ++s)
                addNext (box, juce::String (s + 1) + ") " + Defa::msgTypes[(size_t) s].data());
        }
        else if (k == CtKind::knob)
        {
            addNext (box, bytePair ("%2d) 0x%02X", 0, HuiKnV1[0]));
        }
        else if (k == CtKind::fader)
        {
            for (int p = 0; p < (int) HuiFdknV1.size(); ++p)
                addNext (box, bytePair ("%2d) 0x%02X", p, HuiFdknV1[(size_t) p]));
        }
        else if (k == CtKind::jogWheel && ! z)
        {
            addNext (box, bytePair ("%2d) 0x%02X", 0, 13));
        }
        else
        {
            for (int p = 0; p < 30; ++p)
                addNext (box, bytePair ("%2d) 0x%02X", p, HuiBnV1 (p)));
        }
    }
    else if (&box == &chanBox)
    {
        if (m.isMack())
        {
            for (int channel = 1; channel <= 16; ++channel)
                addNext (box, juce::String (channel));
        }
        else if (k == CtKind::button)
        {
            for (int p = 0; p < (int) HuiBnV2.size(); ++p)
                addNext (box, bytePair ("%d) 0x%02X", p, HuiBnV2[(size_t) p]));
        }
        else if (k == CtKind::knob)
        {
            for (int p = 0; p < 8; ++p)
                addNext (box, bytePair ("%2d) 0x%02X", p, p));
        }
        else if (k == CtKind::jogWheel)
        {
            if (z)
                for (int p = 0; p < (int) HuiBnV2.size(); ++p)
                    addNext (box, bytePair ("%2d) 0x%02X", p, HuiBnV2[(size_t) p]));
            else
                addNext (box, bytePair ("%2d) 0x%02X", 0, HuiJogV2[0]));
        }
        else
        {
            for (int p = 0; p < 9; ++p)
                addNext (box, bytePair ("%2d) 0x%02X", p, HuiFdknV2 (p)));
        }
    }
    else if (&box == &funcBox)
    {
        const int count = Defa::nSelsInFunc2 (m, k);

        for (int i = 0; i < count; ++i)
        {
            const auto name = Defa::getName3 (m, k, i, t);
            addNext (box, m.isHui() ? juce::String::formatted ("%d) ", i) + name
                                    : juce::String::formatted ("%-2d", i) + ") " + name);
            box.getValues().add (Defa::getValue2 (m, k, i));
        }
    }
    else if (&box == &triggerModeBox)
    {
        for (const auto& text : Defa::triggerModes)
            addNext (box, text.data());
    }

    // 2. Enabled state, and the trigger-mode selector shown only in test mode.
    if (&box == &typeBox || &box == &chanBox)
        box.setEnabled (isUsdf (m));
    else if (&box == &funcBox)
        box.setEnabled (isFunBoxNeedToEna (m));
    else if (&box == &triggerModeBox)
    {
        box.setVisible (bTest);
        if (box.caption != nullptr)
            box.caption->setVisible (bTest);
    }

    // 3. The control's current choice; a position the box does not hold shows none.
    int shown = -1;

    if (&box == &typeBox)
    {
        if (m.isMack())
            shown = Defa::selForMsgType (t);
        else if (userHui)
        {
            const int first = control.getV1();

            switch (k)
            {
                case CtKind::knob:      shown = Kn_V1ToIndx (first); break;
                case CtKind::jogWheel:  shown = z ? Btn_V1ToIndx (first) : Jog_V1ToIndx (first); break;
                case CtKind::fader:     shown = Fdkn_V1ToIndx (first); break;
                default:                shown = Btn_V1ToIndx (first); break;
            }
        }
    }
    else if (&box == &chanBox)
    {
        if (m.isMack())
            shown = Defa::getChan (m, id) - 1;
        else if (userHui)
        {
            const int second = control.getV2();

            switch (k)
            {
                case CtKind::knob:      shown = Kn_V2ToIndx (second); break;
                case CtKind::jogWheel:  shown = z ? Btn_V2ToIndx (second) : Jog_V2ToIndx (second); break;
                case CtKind::fader:     shown = Fdkn_V2ToIndx (second); break;
                default:                shown = Btn_V2ToIndx (second); break;
            }
        }
    }
    else if (&box == &funcBox)
    {
        if (userHui)
            shown = Defa::V1V2ToFnIndx (k, control.getV1(), control.getV2());
        else if (m.isHui())   // the fixed HUI map: its value is the function
            shown = Defa::selForval2 (m, k, control.getIntValue());
        else
            shown = Defa::getMsVal (id);
    }
    else if (&box == &triggerModeBox)
    {
        shown = Messages::getTriggerMode();
    }

    box.setSelectedItemIndex (shown, juce::dontSendNotification);

    control.updateText();
}

//==============================================================================
MappableButton* ContentComponent::otherJogHalf()
{
    return mixer.getControl (iSelJogLRLastime == 0 ? 52 : 51);
}

void ContentComponent::attributeBoxChanged (MapComboBox& box)
{
    const auto m = model().getCurrentCtMode();

    if (&box == &triggerModeBox)
    {
        // Travels in the start message of the next upload; needs no control.
        const int n = triggerModeBox.getSelectedId();

        if (n == 1 || n == 2)
            Messages::setTriggerMode (n - 1);

        return;
    }

    auto* ctl = findSelectedControl();

    if (ctl == nullptr)
        return;

    const int id = ctl->getControlId();
    const int k = cid2kind (id);
    const bool userHui = m.isUdHui();

    // While no zoom/direction button is active both jog halves show the one jog wheel:
    // an edit through one half is an edit through the other as well.
    const bool jogHalvesShared = controlIsJog (id) && ! zoomDirectionActive();

    if (&box == &typeBox)
    {
        const int s = typeBox.getSelectedId() - 1;

        if (! juce::isPositiveAndBelow (s, userHui ? 30 : (int) Defa::typOfSele.size()))
            return;

        if (userHui)
        {
            const int first = IndexToV1 (k, s);
            ctl->setV1 (m, k, first);
            ctl->setVal (Defa::V1V2ToFnIndx (k, first, ctl->getV2()));
        }
        else
        {
            ctl->setMsgType (Defa::typOfSele[(size_t) s]);
        }

        updWith (funcBox, *ctl);

        if (! userHui && jogHalvesShared)
            if (auto* other = otherJogHalf())
                other->setMsgType (Defa::typOfSele[(size_t) s]);
    }
    else if (&box == &chanBox)
    {
        const int s = chanBox.getSelectedId() - 1;

        if (s < 0)
            return;

        if (userHui)
        {
            const int second = IndexToV2 (k, s);
            ctl->setV2 (m, k, second);
            ctl->setVal (Defa::V1V2ToFnIndx (k, ctl->getV1(), second));
        }
        else
        {
            ctl->setChan (s + 1);

            if (jogHalvesShared)
            {
                if (auto* other = otherJogHalf())
                    ctl = other;

                ctl->setChan (s + 1);
            }
        }

        updWith (funcBox, *ctl);
    }
    else if (&box == &funcBox)
    {
        const int f = funcBox.getSelectedItemIndex();

        if (f < 0)
            return;

        if (! userHui && jogHalvesShared)
            if (auto* other = otherJogHalf())
                ctl = other;

        if (userHui)
        {
            const int first  = FnIndxToV1V2 (k, f, 1) & 0xff;
            const int second = FnIndxToV1V2 (k, f, 2) & 0xff;
            ctl->setV1 (m, k, first);
            ctl->setV2 (m, k, second);
            ctl->setVal (Defa::V1V2ToFnIndx (k, first, second));
            updWith (typeBox, *ctl);
            updWith (chanBox, *ctl);
        }
        else
        {
            ctl->setVal (f);
        }
    }
}
