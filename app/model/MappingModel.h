#pragma once

#include "mapping/ControllerMap.h"
#include "mapping/SurfacePage.h"
#include "mapping/WorkingTables.h"

/** The application model: owns the mapping document with one map per control mode,
    knows the current mode, protocol and DAW reference, remembers the MIDI output
    chosen for uploads, and loads and saves single maps. The application (or a vexa-cli
    command, or a test) makes it and hands it by reference to whatever works on it; it
    outlives the main window at both ends. Deleting it writes the settings file.

    Everything runs on the message thread. Operations that can fail return a result and
    never show anything themselves. */
class MappingModel
{
public:
    /** Builds the factory maps and restores the user's own settings. */
    MappingModel();
    /** Writes the settings file. */
    virtual ~MappingModel();

    //==============================================================================
    /** Mode, protocol and reference as the current map records them. */
    CtMode getCurrentMode() const;
    int getCurrentProtocol() const;
    CtRefs getCurrentReference() const;
    /** A handle sharing the current map node; changes through it change the document. */
    CtMap getCurrentMap() const;
    juce::String getCurrentOutputDevice() const;
    /** The protocol last set while a user-defined mode was current (0 MCP, 1 HUI; 0 at
        start). The mode selector reads it to know which of the two "User Define" modes
        its entry means; undo and redo bring it back with the maps. */
    int getLastUserDefinedProtocol() const;
    /** How the device's controls trigger after an upload: 0 "Trigger", 1 "Toggle" (the
        test mode's selector, vexa-cli's --toggle). Kept for the run, never saved. */
    int getTriggerMode() const;

    /** The whole mapping document (root "modes"), shared. */
    juce::ValueTree getModes() const;

    /** The working tables of this model: the Mackie-protocol rows with the user's message
        numbers and the User Define maps the document is regenerated from. Every rule that
        reads the tables (labels, choices, regeneration, the upload) is handed these. */
    const WorkingTables& getWorkingTables() const;
    /** The same, to change in place: a change made here is no undoable step and is not
        regenerated into the document until regenerateCurrentMap (tests set states this way;
        the editor edits through editMessageNumber and its kin). */
    WorkingTables& getWorkingTables();

    //==============================================================================
    void setProtocol (int protocol);
    void setCurrentMode (CtMode mode);
    void setCurrentReference (CtRefs refs);
    /** Any number but 0 means "Toggle". */
    void setTriggerMode (int triggerMode);
    /** Remembers the output for uploads; the name is not checked. */
    void setCurrentOutputDevice (const juce::String& name);

    /** Replaces the map of the file's mode with the file's map and makes it current; a
        user-defined map also goes into that mode's working tables. A file that is not a
        map of one of the modes, or holds a value no map of its mode may hold
        (mapping/ValueRanges.h), changes nothing. */
    juce::Result openFile (const juce::File& file);
    /** As openFile; on failure also says why, for the user (not found, not a mapping
        file, unknown mode, too large, which value of which control is out of range ...). The result's message stays the alert's title. */
    juce::Result openFile (const juce::File& file, juce::String& reason);
    /** Brings every control of the current map in line with its mode's factory
        functions and working tables, which hold the user's edits. The editor's panel
        does it whenever it resynchronises, so after openFile this gives the map that
        the editor shows and uploads. The page is the one the surface shows the map on
        (MappingRules::regenerateMap); a program without a surface gives the first, SurfacePage(). */
    void regenerateCurrentMap (SurfacePage page);
    /** The current map as regenerateCurrentMap would leave it, in a copy of its own: what
        the surface shows on the page, for whatever reads the map without changing the
        model (a mapping sheet). Invalid when there is no current map. */
    CtMap regeneratedCopyOfCurrentMap (SurfacePage page) const;

    /** Writes the current map as a mapping file; a failed write leaves an existing file as it was. */
    juce::Result saveCurrentMapping (const juce::File& file);
    /** As saveCurrentMapping; on failure also says why, for the user. */
    juce::Result saveCurrentMapping (const juce::File& file, juce::String& reason);

    /** The file the current map last came from or went to; none for a map never loaded or saved. */
    juce::File getFileOfCurrentMap() const;

    //==============================================================================
    // A control's message edited on the surface: the edit goes into the working table
    // of the current map's mode, from which the map is regenerated (the caller writes the
    // control's node). In a mode whose mapping is fixed the tables stay as they are.

    /** The message number (Mackie-protocol modes) or the HUI function (User Define HUI). */
    void editMessageNumber (int controlId, int number);
    /** The message type by its type byte (9, 11, 14 or 0), keeping the channel. */
    void editMessageType (int controlId, int typeByte);
    /** The channel (1 to 16), keeping the message type. */
    void editChannel (int controlId, int channel);
    /** Byte 1 or 2 of a User Define HUI control's own function pair (a button, or a jog
        half while it shows a zoom/direction pair), whatever the current mode. */
    void editHuiPairByte (int controlId, int which, int byte);

    //==============================================================================
    // Undo and redo of the user's changes to the maps. A change is recorded as whole
    // snapshots of the document and the working tables, so whatever regenerates the
    // maps later finds both as they were.

    /** Runs the change and records it as one undoable step (nothing is recorded when
        the change changed nothing). Returns true when something changed. */
    bool performChange (const juce::String& name, const std::function<void()>& change);
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;
    /** Forgets every recorded step. */
    void clearUndoHistory();

    /** Back to the factory map of the current mode: its protocol family's working tables and all 87
        controls (a loaded map may have lacked some or held others), regenerated on the page. */
    void resetCurrentMap (SurfacePage page);

    /** A user-defined mode whose map has changes that were neither saved to a file nor
        undone (loading a file counts as saved); an unknown mode (-1) when there is none. */
    CtMode firstModeWithUnsavedChanges() const;
    bool hasUnsavedChanges() const   { return firstModeWithUnsavedChanges().getRow() != nullptr; }
    /** Whether this mode's map is user-defined and has such changes. */
    bool hasUnsavedChanges (CtMode mode) const;

    /** The mode whose map loading the file would replace; an unknown mode (-1) for a file
        that openFile would refuse before looking at its controls. Changes nothing. */
    CtMode modeOfMappingFile (const juce::File& file) const;

    //==============================================================================
    // Remembered between runs in the settings file, each under a key of its own.

    /** Where the file choosers open: the folder of the last file chosen, else the user's home. */
    juce::File getLastFolder() const;
    void setLastFolder (const juce::File& folder);
    /** The output last chosen in Connect, in this run or an earlier one. */
    juce::String getRememberedOutput() const;
    /** When no output is chosen in this run, chooses the remembered one if it is listed now. */
    void chooseRememberedOutputIfPresent();
    /** The size of the editor the user chose (Ctrl+= and Ctrl+-), in percent; 0 while it
        follows the desktop's scale. */
    int getUiScalePercent() const;
    void setUiScalePercent (int percent);

    /** Sends the current map to the chosen MIDI output (the device's protocol: wake,
        start with the trigger mode, 87 control descriptors, wake, end). Fails, sending nothing, when no output
        is chosen, when it is not listed (the name is compared exactly) or when it cannot
        be opened. Blocks the calling thread for the stream's pauses, at least 264 ms. */
    juce::Result sendCurrentMap();

    class Impl;

private:
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE (MappingModel)
};
