#pragma once

#include <tarvo_gui/tarvo_gui.h>

#include "editor/look/TitledComboBox.h"
#include "upload/DeviceHelpers.h"

//==============================================================================
/** The chooser of the MIDI output for mapping uploads: a list of the suitable output
    names with "Select" and "Cancel", shown as the content of a modal dialog.

    Select ends the dialog with result 1 when the shown name is suitable; Cancel closes
    it (result 0). The caller reads getLastSelectedDevice() after a positive result. The
    chooser never touches the application model itself. */
class OutputChooser final : public tarvo::PortChooser
{
public:
    /** Lists the suitable outputs and shows currentDevice when it is among them, else
        the first one. */
    explicit OutputChooser (const juce::String& currentDevice);

private:
    static tarvo::PortChoice describe (const juce::String& currentDevice);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputChooser)
};
