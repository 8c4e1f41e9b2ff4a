#include "editor/Selectors.h"
#include "model/This.h"

namespace
{
    /** Mode, protocol and reference of the model, or the start-up values when there is no model. */
    struct ModelState
    {
        CtMode mode { CtMode::mackie };
        int protocol = 0;
        CtRefs refs { CtRefs::midiValues };
    };

    ModelState currentModelState()
    {
        ModelState state;

        if (auto* model = Stavik::getInstance())
        {
            state.mode = model->getCurrentCtMode();
            state.protocol = model->getCurrPtcl();
            state.refs = model->getCurrentCtRefs();
        }

        return state;
    }

    /** Adds an entry "<id>) <name>" with the next item id. */
    void addNumberedItem (juce::ComboBox& box, const juce::String& name)
    {
        const int itemId = box.getNumItems() + 1;
        box.addItem (juce::String (itemId) + ") " + name, itemId);
    }

    /** The mode behind each selector position. Position 3, "User Define", looks one
        further by the protocol last chosen in a user-defined mode. */
    const int modIdForSel[] = { CtMode::mackie, CtMode::logic, CtMode::proTools, CtMode::usrdefMcp, CtMode::usrdefHui };
}

//==============================================================================
CtPtclComboBox::CtPtclComboBox() : juce::ComboBox (juce::String())
{
    for (const auto* name : PtclName)
        addNumberedItem (*this, name);

    const auto state = currentModelState();
    setSelectedItemIndex (state.protocol, juce::dontSendNotification);
    setEnabled (state.mode.isUsdf());
}

CtPtclComboBox::~CtPtclComboBox() = default;

int CtPtclComboBox::getSelectedPtcl() const
{
    const int index = getSelectedItemIndex();

    // Without a selection there is no protocol to switch to; keep the model's.
    return index >= 0 ? index : currentModelState().protocol;
}

//==============================================================================
CtModeComboBox::CtModeComboBox() : juce::ComboBox (juce::String())
{
    for (int mode = CtMode::mackie; mode <= CtMode::usrdefMcp; ++mode)
        addNumberedItem (*this, CtMode::nameForType (mode));

    // Both user-defined modes show the one "User Define" entry.
    const auto mode = currentModelState().mode;
    setSelectedItemIndex (mode == CtMode::usrdefHui ? (int) mode - 1 : (int) mode, juce::dontSendNotification);
}

CtModeComboBox::~CtModeComboBox() = default;

CtMode CtModeComboBox::getSelectedMode() const
{
    int position = getSelectedItemIndex();

    if (! juce::isPositiveAndBelow (position, 4))
        return currentModelState().mode;

    // Only 0 (MCP) and 1 (HUI) are protocols; anything else in the memory reads as MCP
    // rather than landing on a fixed mode or beyond the table.
    if (position == 3)
        position += (g_LastPtcl4Usdf == 1 ? 1 : 0);

    return CtMode (modIdForSel[position]);
}

//==============================================================================
CtRefsComboBox::CtRefsComboBox() : juce::ComboBox (juce::String())
{
    for (int refs = CtRefs::midiValues; refs <= CtRefs::audition; ++refs)
        addNumberedItem (*this, CtRefs::nameForType (refs));

    const auto state = currentModelState();
    setSelectedItemIndex (state.refs.getIndex(), juce::dontSendNotification);
    setEnabled (state.mode.isMack() && state.mode != CtMode::logic);
}

CtRefsComboBox::~CtRefsComboBox() = default;

CtRefs CtRefsComboBox::getSelection() const
{
    const int index = getSelectedItemIndex();
    return index >= 0 ? CtRefs (index) : currentModelState().refs;
}

//==============================================================================
MapComboBox::MapComboBox() : juce::ComboBox (juce::String()) {}
MapComboBox::~MapComboBox() = default;

//==============================================================================
CommandButton::CommandButton() : juce::TextButton (juce::String()) {}
CommandButton::~CommandButton() = default;
