#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "mapping/ControllerMap.h"

class MappingModel;

/** The user's work: Save File, Load File, undo and redo, the label that names the
    current map's file, and the question about unsaved changes before a file replaces a
    map or the program ends. Its dialogs are centred on the panel; after a change of the
    current map it asks the panel to show the map. */
class UserWorkKeeper
{
public:
    UserWorkKeeper (MappingModel& modelToEdit, juce::Component& panelToCentreOn, std::function<void()> showCurrentMap);

    /** Adds the file label to the panel. */
    void addTo (juce::Component& panel);

    /** Save File: the chooser, ".vexa" added to a name without extension, the write, and
        an alert on failure. True when the map was written. */
    bool saveMapping();
    /** Load File: the chooser, then openMappingFile. */
    void loadMapping();
    /** Loads a mapping file as Load File does (an undoable step), after asking about the
        unsaved changes of the map it replaces; a file that cannot be loaded changes
        nothing and gets an alert with its name and the reason. */
    void openMappingFile (const juce::File& file);
    void undo();
    void redo();
    /** Before the program ends: asks about every user-defined map with unsaved changes
        (Save / Discard / Cancel). True when the program may end. */
    bool okToQuit();

    /** Names the file the current map came from or went to; empty for none. */
    juce::Label& getFileLabel() noexcept     { return fileLabel; }
    /** The file label names the current map's file, whichever mode that is. */
    void showFileOfCurrentMap();

private:
    MappingModel& model;
    juce::Component& panel;
    std::function<void()> showCurrentMap;
    juce::Label fileLabel;

    void showFileFailure (const juce::String& title, const juce::File& file, const juce::String& reason);
    /** Makes the mode current and asks whether to save its changes; an UnsavedChangesQuestion::Answer. */
    int askAboutUnsavedChanges (CtMode mode, const juce::String& question);
    /** Before a file replaces a map with unsaved changes: Save (which must succeed),
        Discard or Cancel. True when the file may be loaded. */
    bool okToReplaceMapOf (const juce::File& file);

    JUCE_DECLARE_NON_COPYABLE (UserWorkKeeper)
};
