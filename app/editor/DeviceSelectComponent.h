#pragma once

#include <tarvo_gui/tarvo_gui.h>

#include "editor/TitledComboBox.h"
#include "upload/DeviceHelpers.h"

//==============================================================================
/** The chooser of the MIDI output for mapping uploads: a list of the suitable output
    names with "Select" and "Cancel", shown as the content of a modal dialog.

    Select ends the dialog with result 1 when the shown name is suitable; Cancel closes
    it (result 0). The caller reads getLastSelectedDevice() after a positive result. The
    chooser never touches the application model itself, and paints nothing: the dialog's
    background shows through. */
class DeviceSelectComponent : public juce::Component,
                              public juce::Button::Listener,
                              public juce::ComboBox::Listener
{
public:
    /** Lists the suitable outputs and shows currentDevice when it is among them, else
        the first one. */
    explicit DeviceSelectComponent (juce::String currentDevice);
    ~DeviceSelectComponent() override;

    /** The output name the list shows; empty when the list is empty. */
    juce::String getLastSelectedDevice() const;

    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* comboBox) override;

    juce::ComboBox& getDeviceList() noexcept       { return deviceList; }
    juce::TextButton& getSelectButton() noexcept   { return selectButton; }
    juce::TextButton& getCancelButton() noexcept   { return cancelButton; }

private:
    TitledComboBox deviceList;
    juce::TextButton cancelButton { "Cancel" };
    juce::TextButton selectButton { "Select" };
    juce::String lastSelectedDevice;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DeviceSelectComponent)
};
