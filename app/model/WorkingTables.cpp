/*
 * Copies the process-wide Defa tables into a value and puts a copy back. Copies can be compared
 * whole, or only in the part that one user-defined mode keeps its map in.
 */
#include "model/WorkingTables.h"

WorkingTables WorkingTables::capture()
{
    WorkingTables t;
    t.cb = Defa::cb;
    t.lg = Defa::lg;
    t.nd = Defa::nd;
    t.huiFunctions   = Defa::HuiBtnMappIndex;
    t.huiButtonPairs = Defa::HuiBnPairs;
    t.huiKnobPairs   = Defa::HuiKnPairs;
    t.huiFaderPairs  = Defa::HuiFdknPairs;
    t.huiJogPairs    = Defa::HuiJogPairs;
    return t;
}

void WorkingTables::restore() const
{
    Defa::cb = cb;
    Defa::lg = lg;
    Defa::nd = nd;
    Defa::HuiBtnMappIndex = huiFunctions;
    Defa::HuiBnPairs      = huiButtonPairs;
    Defa::HuiKnPairs      = huiKnobPairs;
    Defa::HuiFdknPairs    = huiFaderPairs;
    Defa::HuiJogPairs     = huiJogPairs;
}

bool WorkingTables::sameUserMap (const WorkingTables& other, CtMode mode) const
{
    // A mode that is not user-defined keeps no user map here, so any two copies agree and
    // hasUnsavedChanges stays false for it.
    if (! mode.isUsdf())
        return true;

    // User Define MCP keeps its map in nd alone, so a change to cb or lg by itself does not count
    // as an unsaved change.
    if (mode.isMack())
        return nd == other.nd;

    return huiFunctions == other.huiFunctions && huiButtonPairs == other.huiButtonPairs
        && huiKnobPairs == other.huiKnobPairs && huiFaderPairs == other.huiFaderPairs
        && huiJogPairs == other.huiJogPairs;
}

bool WorkingTables::operator== (const WorkingTables& other) const
{
    // Unlike sameUserMap, every one of the eight tables must match.
    return cb == other.cb && lg == other.lg && nd == other.nd && huiFunctions == other.huiFunctions
        && huiButtonPairs == other.huiButtonPairs && huiKnobPairs == other.huiKnobPairs
        && huiFaderPairs == other.huiFaderPairs && huiJogPairs == other.huiJogPairs;
}
