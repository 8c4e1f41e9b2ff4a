/*
 * Content of the MIDI output dialog. It fills the list from DeviceHelpers. lastSelectedDevice
 * follows the list's text: it is read once after the silent initial selection and updated on every
 * user change. Select ends the dialog only when that text is a suitable device name.
 */
#include "editor/DeviceSelectComponent.h"

//==============================================================================
DeviceSelectComponent::DeviceSelectComponent (juce::String currentDevice)
{
    setName ("DeviceSelectComponent");

    addAndMakeVisible (selectButton);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (deviceList);

    const auto names = DeviceHelpers::getDeviceNames();
    deviceList.addItemList (names, 1);

    // indexOf gives -1 when currentDevice is not listed; jmax then picks the first entry.
    const int current = names.indexOf (currentDevice);   // exact
    // With no outputs nothing is selected, so the text read below is empty.
    if (names.size() > 0)
        deviceList.setSelectedItemIndex (juce::jmax (0, current), juce::dontSendNotification);

    // The initial selection sends no notification, so the name must be read here rather than in
    // comboBoxChanged.
    lastSelectedDevice = deviceList.getText();

    cancelButton.addListener (this);
    selectButton.addListener (this);
    deviceList.addListener (this);

    // For screen readers.
    setTitle ("MIDI output chooser");
    setDescription ("Chooses the MIDI output the map is sent to");
    deviceList.setTitle ("MIDI output");
    deviceList.setDescription ("The MIDI outputs that can reach a Dorren Zave: the map is sent to the one chosen");
    selectButton.setDescription ("Sends maps to the output shown from now on");
    cancelButton.setDescription ("Closes this window and keeps the output as it was");

    setSize (300, 200);
}

DeviceSelectComponent::~DeviceSelectComponent()
{
    deviceList.removeListener (this);
    selectButton.removeListener (this);
    cancelButton.removeListener (this);
}

juce::String DeviceSelectComponent::getLastSelectedDevice() const
{
    return lastSelectedDevice;
}

void DeviceSelectComponent::resized()
{
    // The list sits just above the middle: in the 300 x 200 size it spans x 8 to 292 at y 76.
    deviceList.setBounds (8, getHeight() / 2 - 24, getWidth() - 16, 24);

    // The button row is the bottom 30 pixels, shifted 10 left and up; Cancel takes the right 100
    // pixels, x 190 to 290, and Select the next 100, x 90 to 190.
    auto buttons = getLocalBounds().removeFromBottom (30).translated (-10, -10);
    cancelButton.setBounds (buttons.removeFromRight (100));
    selectButton.setBounds (buttons.removeFromRight (100));
}

void DeviceSelectComponent::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
    {
        tarvo::closeEnclosingDialog (*this);
    }
    else if (button == &selectButton)
    {
        // With nothing suitable listed the dialog stays open: only Cancel or Escape end it.
        if (DeviceHelpers::validDeviceName (deviceList.getText()))
            tarvo::exitEnclosingDialog (*this, 1);
    }
}

void DeviceSelectComponent::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (comboBox == &deviceList)
        lastSelectedDevice = deviceList.getText();
}
