#pragma once

#include "mapping/Arrays.h"

/** A copy of every process-wide working table of app/mapping: the Mackie-protocol rows
    and the User Define HUI functions and pairs. The user-defined maps live in these
    tables (the tree is regenerated from them), so a copy of them, taken with a copy of
    the mapping document, is a whole state of the user's work. */
struct WorkingTables
{
    Defa::AttrTable cb {}, lg {}, nd {};
    std::array<int, CtMap::numControls> huiFunctions {};
    std::array<Defa::FnPair, 88> huiButtonPairs {};
    std::array<Defa::FnPair, 8>  huiKnobPairs {};
    std::array<Defa::FnPair, 17> huiFaderPairs {};
    std::array<Defa::FnPair, 12> huiJogPairs {};

    /** The tables as they are now. */
    static WorkingTables capture();
    /** Puts this copy back into the working tables. */
    void restore() const;

    /** True when both copies hold the same map for the user-defined mode (nd for User
        Define MCP, the HUI functions and pairs for User Define HUI); true for any other mode. */
    bool sameUserMap (const WorkingTables& other, CtMode mode) const;

    bool operator== (const WorkingTables& other) const;
};
