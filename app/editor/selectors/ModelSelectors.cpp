#include "editor/selectors/ModelSelectors.h"

#include "editor/selectors/PanelCaption.h"
#include "model/MappingModel.h"

ModelSelectors::ModelSelectors (MappingModel& modelToEdit)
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
        PanelCaption::addWithSelector (panel, *caption, text, *box, listener, true);

    // The reference selector is kept in line with the model but never shown.
    referencesCaption.setVisible (false);
    referencesBox.setVisible (false);
}

void ModelSelectors::showModel()
{
    const auto m = model.getCurrentMode();

    protocolBox.setEnabled (m.isUserDefined());
    referencesBox.setEnabled (m.choosesMessageNumbers());
    referencesBox.setSelectedId (referencesBox.isEnabled() ? model.getCurrentReference().getIndex() + 1 : -1, juce::dontSendNotification);
    protocolBox.setSelectedId (model.getCurrentProtocol() + 1, juce::dontSendNotification);
}

bool ModelSelectors::writeChoice (juce::ComboBox& box)
{
    if (&box == &protocolBox)
    {
        // The user-defined mode of the protocol first, then the protocol: the model
        // remembers the protocol for the "User Define" entry only while such a mode is current.
        const int protocol = protocolBox.getSelectedPtcl();
        model.setCurrentMode (CtMode::userDefinedFor (protocol));
        model.setProtocol (protocol);
    }
    else if (&box == &modeBox)
    {
        model.setCurrentMode (modeBox.getSelectedMode());
    }
    else if (&box == &referencesBox)
    {
        model.setCurrentReference (referencesBox.getSelection());
    }
    else
    {
        return false;
    }

    return true;
}
