#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MappingModel;

/** The editor's "Export Sheet…" command (Ctrl+P): asks for a file through the dialog
    seam (opening beside the map's file, else in the last folder) and writes the mapping
    sheet of the current map there, as PNG or PDF by the file's extension; a name typed
    without one gets ".pdf", and an existing file of that name is replaced only when the
    user says so. A failure is reported in an alert; a cancelled chooser does nothing. */
namespace SheetExport
{
    /** The command's name, as a person sees it. */
    inline const juce::String commandName { juce::CharPointer_UTF8 ("Export Sheet\xe2\x80\xa6") };

    /** The sheet of the model's current map. */
    void chooseFileAndExport (MappingModel& model, juce::Component* associatedComponent);
}
