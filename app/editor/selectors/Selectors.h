#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/look/TitledComboBox.h"
#include "mapping/ControllerMap.h"

class MappingModel;

//==============================================================================
// The drop-down selectors and command buttons of the editor panel. The three model
// selectors fill their entries and pick their initial entry from the application
// model when they are built; the panel places them and listens to them, and
// ModelSelectors keeps their selection and enabled state in line afterwards.
//
// Entries carry item ids from 1 and read "<id>) <name>", so the first protocol entry
// is "1) MCP". Every initial selection is made without a change notification: building
// a selector never triggers the panel's change handling.
//==============================================================================

/** The control protocol: "1) MCP", "2) HUI". Enabled only in the user-defined modes,
    where the protocol decides which of the two user maps is edited. */
class ProtocolSelector : public TitledComboBox
{
public:
    explicit ProtocolSelector (const MappingModel& modelToShow);
    ~ProtocolSelector() override;

    /** The selected protocol id (0 MCP, 1 HUI); the model's protocol when nothing is selected. */
    int getSelectedPtcl() const;

private:
    const MappingModel& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProtocolSelector)
};

/** The control mode: Mackie, Logic Pro, Pro Tools and one "User Define" entry that
    stands for the user-defined mode of the protocol last chosen there. */
class ModeSelector : public TitledComboBox
{
public:
    explicit ModeSelector (const MappingModel& modelToShow);
    ~ModeSelector() override;

    /** The mode of the selected entry; the model's current mode when nothing is selected. */
    CtMode getSelectedMode() const;

private:
    const MappingModel& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModeSelector)
};

/** The DAW reference under whose names the Mackie-protocol messages are shown. Enabled
    only in Mackie and User Define MCP (Logic Pro has names of its own). */
class ReferenceSelector : public TitledComboBox
{
public:
    explicit ReferenceSelector (const MappingModel& modelToShow);
    ~ReferenceSelector() override;

    /** The reference of the selected entry; the model's current reference when nothing is selected. */
    CtRefs getSelection() const;

private:
    const MappingModel& model;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReferenceSelector)
};

/** A selector of the selected control's attributes. AttributeSelectors fills it and
    appends one stored value per entry to getValues(); it works with the selected item index. */
class MapComboBox : public TitledComboBox
{
public:
    MapComboBox();
    ~MapComboBox() override;

    /** The stored value behind each entry, in entry order (modifiable). */
    juce::Array<int>& getValues() noexcept   { return values; }

    /** The caption shown and hidden together with this selector; not owned, null unless
        AttributeSelectors sets it. */
    juce::Label* caption = nullptr;

private:
    juce::Array<int> values;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MapComboBox)
};

/** A plain command button; the panel gives it its text and listener. */
class CommandButton : public juce::TextButton
{
public:
    CommandButton();
    ~CommandButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommandButton)
};
