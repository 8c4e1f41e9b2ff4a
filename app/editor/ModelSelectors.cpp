#include "editor/ModelSelectors.h"

#include "editor/HuiChoices.h"
#include "editor/PanelCaption.h"
#include "model/This.h"

ModelSelectors::ModelSelectors (Stavik& modelToEdit)
    : protocolBox (modelToEdit), modeBox (modelToEdit), referencesBox (modelToEdit), model (modelToEdit)
{
}

void ModelSelectors::addTo (juce::Component& panel, juce::ComboBox::Listener& listener)
{
    const std::tuple<juce::Label*, const char*, juce::ComboBox*> rows[] = {
        { &protocolCaption, "Control Protocol", &protocolBox },
        { &modeCaption, "Control Mode", &modeBox },
        { &referencesCaption, "MCP References", &referencesBox },
    };

    for (auto [caption, text, box] : rows)
    {
        panel.addAndMakeVisible (*caption);
        PanelCaption::setUp (*caption, text);
        panel.addAndMakeVisible (*box);
        box->addListener (&listener);
    }

    // The reference selector is kept in line with the model but never shown.
    referencesCaption.setVisible (false);
    referencesBox.setVisible (false);
}

void ModelSelectors::showModel()
{
    const auto m = model.getCurrentCtMode();

    protocolBox.setEnabled (isUsdf (m));
    referencesBox.setEnabled (m.choosesMessageNumbers());
    referencesBox.setSelectedId (referencesBox.isEnabled() ? model.getCurrentCtRefs().getIndex() + 1 : -1, juce::dontSendNotification);
    protocolBox.setSelectedId (model.getCurrPtcl() + 1, juce::dontSendNotification);
}

bool ModelSelectors::writeChoice (juce::ComboBox& box)
{
    if (&box == &protocolBox)
    {
        // The user-defined mode of the protocol first, then the protocol: the model
        // remembers the protocol for the "User Define" entry only while such a mode is current.
        const int protocol = protocolBox.getSelectedPtcl();
        model.setCtMode (CtMode::userDefinedFor (protocol));
        model.setPtcl (protocol);
    }
    else if (&box == &modeBox)
    {
        model.setCtMode (modeBox.getSelectedMode());
    }
    else if (&box == &referencesBox)
    {
        model.setCtRefs (referencesBox.getSelection());
    }
    else
    {
        return false;
    }

    return true;
}
