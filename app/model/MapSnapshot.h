#pragma once

#include "mapping/WorkingTables.h"

/** One whole state of the user's maps: a deep copy of the mapping document (with its
    current mode), the working tables, the protocol memory of the "User Define" entry
    and the file each map last came from or went to. Undo and redo swap these. */
struct MapSnapshot
{
    juce::ValueTree modes;
    WorkingTables tables;
    int lastPtcl4Usdf = 0;
    std::array<juce::File, ControlModes::count> files;

    /** True when nothing a user could see or upload differs. */
    bool sameAs (const MapSnapshot& other) const;
};

/** An undoable change of the maps: before and after as whole snapshots. The change
    itself has been made when the action is recorded, so its first perform() does nothing. */
class MapChangeAction final : public juce::UndoableAction
{
public:
    using Apply = std::function<void (const MapSnapshot&)>;

    MapChangeAction (MapSnapshot before, MapSnapshot after, Apply apply);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override   { return 100; }

private:
    MapSnapshot before, after;
    Apply apply;
    bool alreadyDone = true;
};
