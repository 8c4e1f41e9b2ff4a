/*
 * Fills the PortChoice that the PortChooser base shows in a TitledComboBox: the output names,
 * which one is preselected, the rule for confirming, and the texts for the window and the screen
 * reader.
 */
#include "editor/dialogs/OutputChooser.h"

//==============================================================================
OutputChooser::OutputChooser (const juce::String& currentDevice)
    : tarvo::PortChooser (describe (currentDevice), std::make_unique<TitledComboBox>())
{
}

tarvo::PortChoice OutputChooser::describe (const juce::String& currentDevice)
{
    tarvo::PortChoice choice;
    choice.names = DeviceHelpers::getDeviceNames();
    // StringArray::indexOf matches case-sensitively and gives -1 when the current device is not
    // among the listed names.
    choice.preselected = choice.names.indexOf (currentDevice);   // exact
    choice.confirmText = "Select";

    // With nothing suitable listed the dialog stays open: only Cancel or Escape end it.
    choice.mayConfirm = [] (const juce::String& shown) { return DeviceHelpers::validDeviceName (shown); };

    choice.title = "MIDI output chooser";
    choice.description = "Chooses the MIDI output the map is sent to";
    choice.listTitle = "MIDI output";
    choice.listDescription = "The MIDI outputs that can reach a Dorren Zave: the map is sent to the one chosen";
    choice.confirmDescription = "Sends maps to the output shown from now on";
    choice.cancelDescription = "Closes this window and keeps the output as it was";
    return choice;
}
