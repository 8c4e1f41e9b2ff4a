/*
 * Compares snapshots and applies them: undo applies the before snapshot, and each perform after
 * the first applies after.
 */
#include "model/MapSnapshot.h"

bool MapSnapshot::sameAs (const MapSnapshot& other) const
{
    return tables == other.tables && lastPtcl4Usdf == other.lastPtcl4Usdf && files == other.files
        && modes.isEquivalentTo (other.modes);
}

MapChangeAction::MapChangeAction (MapSnapshot beforeChange, MapSnapshot afterChange, Apply applyState)
    : before (std::move (beforeChange)), after (std::move (afterChange)), apply (std::move (applyState))
{
}

bool MapChangeAction::perform()
{
    // std::exchange reads the flag and clears it, so only the first call returns early.
    if (std::exchange (alreadyDone, false))
        return true;

    apply (after);
    return true;
}

bool MapChangeAction::undo()
{
    apply (before);
    return true;
}
