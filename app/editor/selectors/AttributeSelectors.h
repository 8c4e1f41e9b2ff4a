#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/selectors/Selectors.h"

class MappableButton;
class MappingModel;
class SurfaceSelection;

/** The panel's second row: the attributes of the selected control. "Message Type",
    "Channel" and "Message Number" in the Mackie-protocol modes; "Value1", "Value2" and
    "Function" in the HUI modes; the trigger mode in test mode; and a "Direction" selector
    that starts hidden. Each with its caption.

    It fills the selectors for the control the surface has selected (what they offer,
    whether they are enabled, the choice that shows the control's mapping) and writes a
    choice back into that control. The panel places them and hands their changes on. */
class AttributeSelectors
{
public:
    AttributeSelectors (MappingModel& modelToEdit, SurfaceSelection& selectionToFollow);

    /** Adds captions and selectors to the panel, which hears their changes; the captions
        name what the mode's controls send. */
    void addTo (juce::Component& panel, juce::ComboBox::Listener& listener, CtMode mode);

    /** Captions and the trigger-mode selector for the current mode, after a change of mode. */
    void showMode();
    /** Test mode on or off: the trigger-mode selector and its caption show with it. */
    void showTestMode (bool on);

    /** Refills the selectors for the selected control, if any. */
    void showSelectedControl();
    /** Refills the selectors for a control with an id in 1..87. */
    void showControl (MappableButton& control);
    /** Refills the function selector for the selected control, if any: the names it lists
        follow the DAW reference. */
    void showFunctionOfSelected();

    /** Writes a choice in one of the attribute selectors back: a change of the map is one
        step the user can undo, the trigger mode a setting of the upload. False for any
        other selector, which this leaves alone. */
    bool writeChoice (juce::ComboBox& box);

    /** Called after the selectors were refilled: their enabled states may have changed. */
    std::function<void()> onRefilled;

    juce::Label typeCaption, channelCaption, functionCaption, directionCaption, triggerModeCaption;
    MapComboBox typeBox, channelBox, functionBox, directionBox, triggerModeBox;

private:
    MappingModel& model;
    SurfaceSelection& selection;

    /** Refills one selector for a control: its choices, its enabled state and the
        choice that shows the control's current mapping. */
    void refill (MapComboBox& box, MappableButton& control);
    void fillChoices (MapComboBox& box, int id);
    void updateEnabledState (MapComboBox& box);
    /** Position of the choice that shows the control's current mapping; -1 for none. */
    int currentChoice (MapComboBox& box, MappableButton& control);

    /** A choice in typeBox, channelBox, functionBox or triggerModeBox written back. */
    void writeBack (MapComboBox& box);
    void triggerModeChosen();
    void typeChosen (MappableButton& ctl);
    void channelChosen (MappableButton& ctl);
    void functionChosen (MappableButton& ctl);

    JUCE_DECLARE_NON_COPYABLE (AttributeSelectors)
};
