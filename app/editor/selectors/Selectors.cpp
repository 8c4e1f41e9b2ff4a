#include "editor/selectors/Selectors.h"
#include "model/MappingModel.h"

namespace
{
    /** Mode, protocol and reference of the model. */
    struct ModelState
    {
        CtMode mode { CtMode::mackie };
        int protocol = 0;
        CtRefs refs { CtRefs::midiValues };
    };

    ModelState currentModelState (const MappingModel& model)
    {
        return { model.getCurrentMode(), model.getCurrentProtocol(), model.getCurrentReference() };
    }

    /** Adds an entry "<id>) <name>" with the next item id. */
    void addNumberedItem (juce::ComboBox& box, const juce::String& name)
    {
        const int itemId = box.getNumItems() + 1;
        box.addItem (juce::String (itemId) + ") " + name, itemId);
    }
}

//==============================================================================
ProtocolSelector::ProtocolSelector (const MappingModel& modelToShow) : TitledComboBox (juce::String()), model (modelToShow)
{
    for (const auto* name : PtclName)
        addNumberedItem (*this, name);

    const auto state = currentModelState (model);
    setSelectedItemIndex (state.protocol, juce::dontSendNotification);
    setEnabled (state.mode.isUserDefined());
}

ProtocolSelector::~ProtocolSelector() = default;

int ProtocolSelector::getSelectedPtcl() const
{
    const int index = getSelectedItemIndex();

    // Without a selection there is no protocol to switch to; keep the model's.
    return index >= 0 ? index : currentModelState (model).protocol;
}

//==============================================================================
ModeSelector::ModeSelector (const MappingModel& modelToShow) : TitledComboBox (juce::String()), model (modelToShow)
{
    // Modes that share an entry (the user-defined ones) show it once, by the first one's name.
    for (int position = 0; position < ControlModes::numSelectorPositions(); ++position)
        addNumberedItem (*this, ControlModes::atSelectorPosition (position, ControlModes::mcp)->name);

    setSelectedItemIndex (currentModelState (model).mode.getIndex(), juce::dontSendNotification);
}

ModeSelector::~ModeSelector() = default;

CtMode ModeSelector::getSelectedMode() const
{
    const int position = getSelectedItemIndex();

    if (! juce::isPositiveAndBelow (position, ControlModes::numSelectorPositions()))
        return currentModelState (model).mode;

    // An entry shared by the user-defined modes means the one of the protocol last chosen
    // in such a mode; a remembered protocol that none of them has reads as the first (MCP).
    return CtMode (ControlModes::atSelectorPosition (position, model.getLastUserDefinedProtocol())->id);
}

//==============================================================================
ReferenceSelector::ReferenceSelector (const MappingModel& modelToShow) : TitledComboBox (juce::String()), model (modelToShow)
{
    for (int refs = CtRefs::midiValues; refs <= CtRefs::audition; ++refs)
        addNumberedItem (*this, CtRefs::nameForType (refs));

    const auto state = currentModelState (model);
    setSelectedItemIndex (state.refs.getIndex(), juce::dontSendNotification);
    setEnabled (state.mode.choosesMessageNumbers());
}

ReferenceSelector::~ReferenceSelector() = default;

CtRefs ReferenceSelector::getSelection() const
{
    const int index = getSelectedItemIndex();
    return index >= 0 ? CtRefs (index) : currentModelState (model).refs;
}

//==============================================================================
MapComboBox::MapComboBox() : TitledComboBox (juce::String()) {}
MapComboBox::~MapComboBox() = default;

//==============================================================================
CommandButton::CommandButton() : juce::TextButton (juce::String()) {}
CommandButton::~CommandButton() = default;
