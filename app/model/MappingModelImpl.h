#pragma once

#include <tarvo_core/tarvo_core.h>

#include "model/MappingModel.h"
#include "model/MapSnapshot.h"

/** The model's state: the settings store, the chosen output, the mapping document and
    the last mode, protocol and reference set. The editor reads the current mode,
    protocol and reference back from the current map node, not from these fields. */
class MappingModel::Impl
{
public:
    Impl();
    virtual ~Impl();

    void setCurrentPtcl (int newProtocol);
    void setCurrentMode (CtMode newMode);
    void setCurrentMck (CtRefs newRefs);

    /** The first map of the document whose "mode" is the mode's slug; invalid when none is. */
    juce::ValueTree findMode (CtMode modeToFind) const;
    /** Builds the factory map of every mode, in table order, into an empty document and makes the first (Mackie) current. */
    void createDefaultMaps();
    juce::ValueTree createDefaultMapFor (CtMode modeToBuild);

    /** Puts the whole document into the settings store, and the user's own keys into the
        user's file; the files are written when the store closes. */
    void saveSettings();
    /** The stored document is never read back: every start begins from the factory maps.
        The user's own keys (last folder, chosen output, size) are, from the user's file. */
    void restoreSettings();

    /** The whole state of the maps now, and putting one back. */
    MapSnapshot capture() const;
    void apply (const MapSnapshot& snapshot);

    /** Keys of the user's settings file (the document "modes" goes to the all-users one). */
    static constexpr const char* lastFolderKey = "lastFolder";
    static constexpr const char* midiOutputKey = "midiOutput";
    static constexpr const char* uiScaleKey = "uiScale";

    tarvo::Settings settings;
    juce::String currentOutputDevice;
    juce::ValueTree modes { Tags::modes };
    juce::ValueTree currentMap;
    int protocol = 0;
    /** The protocol last set while a user-defined mode was current (0 MCP, 1 HUI). */
    int lastUserDefinedProtocol = 0;
    /** 0 "Trigger", 1 "Toggle": for the rest of the run, never saved. */
    int triggerMode = 0;
    CtMode mode;
    CtRefs refs;
    /** The user's edits and the User Define maps, from which the maps are regenerated. */
    WorkingTables tables = WorkingTables::factory();

    juce::UndoManager undoManager;
    /** Every state of a user-defined map that is on disk or needs no file: the factory
        map, and the map at every save and load of this run, each with its mode. A map
        that matches one of its mode loses nothing when the program ends. */
    std::vector<std::pair<int, WorkingTables>> savedStates;
    void rememberAsSaved (CtMode mode)   { savedStates.emplace_back (mode.getType(), tables); }
    /** The file each mode's map last came from or went to. */
    std::array<juce::File, ControlModes::count> files;
    juce::File lastFolder;
    juce::String rememberedOutput;
    int uiScalePercent = 0;

private:
    JUCE_DECLARE_NON_COPYABLE (Impl)
};
