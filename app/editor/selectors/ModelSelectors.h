#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/selectors/Selectors.h"

class MappingModel;

/** The panel's first row: which map is edited. The protocol and mode selectors and the
    reference selector (kept in line with the model but never shown), each with its
    caption. The panel places and listens to them; a choice in one is written to the
    model here, and showModel() puts them back in line with the model. */
class ModelSelectors
{
public:
    explicit ModelSelectors (MappingModel& modelToEdit);

    /** Adds captions and selectors to the panel, which hears their changes. */
    void addTo (juce::Component& panel, juce::ComboBox::Listener& listener);

    /** Selection and enabled state from the model: the protocol only in the
        user-defined modes, the reference only where message numbers are chosen. */
    void showModel();

    /** Writes a choice in one of the three selectors to the model; false for any other
        selector, which this leaves alone. */
    bool writeChoice (juce::ComboBox& box);

    juce::Label protocolCaption, modeCaption, referencesCaption;
    ProtocolSelector protocolBox;
    ModeSelector modeBox;
    ReferenceSelector referencesBox;

private:
    MappingModel& model;

    JUCE_DECLARE_NON_COPYABLE (ModelSelectors)
};
