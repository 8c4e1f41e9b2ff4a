#pragma once

#include "mapping/MappingRules.h"

/** The working tables of the device's mappings: the Mackie-protocol attribute rows of
    Mackie, Logic Pro and User Define MCP, and the User Define HUI functions and pairs.
    Mackie and Logic Pro keep the user's message-number edits here; the two user-defined
    maps live in these tables (the map's tree is regenerated from them), so a copy of
    them, taken with a copy of the mapping document, is a whole state of the user's work.

    A plain value: the model owns one, and every rule that reads them is handed them.
    The factory tables they start from stay constant (MappingRules.h). */
struct WorkingTables
{
    MappingRules::AttrTable mackieRows {}, logicProRows {}, userMcpRows {};
    /** User Define HUI: the function of each control (row id - 1), an index into the list
        of the control's kind, and the pairs the button functions give. */
    std::array<int, CtMap::numControls> userHuiFunctions {};
    std::array<MappingRules::FnPair, 88> userHuiButtonPairs {};
    std::array<MappingRules::FnPair, 8>  userHuiKnobPairs {};
    std::array<MappingRules::FnPair, 17> userHuiFaderPairs {};
    std::array<MappingRules::FnPair, 12> userHuiJogPairs {};

    /** Every table in its factory state. */
    static WorkingTables factory() noexcept;

    /** Restores the three Mackie-protocol tables from the factory rows; Logic Pro then
        names controls 4, 6 and 7 differently. */
    void restoreMcpRows() noexcept;
    /** Restores the User Define HUI functions and pairs from the factory functions. */
    void restoreUserHuiTables() noexcept;
    /** Restores the tables of the mode's protocol family: a map of any MCP mode all three
        MCP tables, User Define HUI its own; Pro Tools has none. */
    void restoreFamilyOf (CtMode mode) noexcept;

    /** The table behind a column of ControlModes; null for none. */
    MappingRules::AttrTable* rows (ControlModes::WorkingRows which) noexcept;
    const MappingRules::AttrTable* rows (ControlModes::WorkingRows which) const noexcept;
    /** The table of a mode's attribute rows (ControlModes::Row::attributeRows); null for a
        mode id outside the modes. */
    const MappingRules::AttrTable* tableForMode (int mode) const noexcept;
    /** The table whose message numbers a mode reads and the user's edits change
        (ControlModes::Row::numberRows); null for a mode whose mapping nobody changes, or
        an unknown mode. */
    MappingRules::AttrTable* editedTableForMode (int mode) noexcept;
    const MappingRules::AttrTable* editedTableForMode (int mode) const noexcept;
    /** The row of a control id in the mode's attribute table; an all-zero row for an
        unknown mode or an id outside the table. */
    const MappingRules::AttrRow& workingRow (int mode, int id) const noexcept;

    /** True when both copies hold the same map for the user-defined mode (userMcpRows for
        User Define MCP, the HUI functions and pairs for User Define HUI); true for any other mode. */
    bool sameUserMap (const WorkingTables& other, CtMode mode) const;

    bool operator== (const WorkingTables& other) const;
    bool operator!= (const WorkingTables& other) const   { return ! operator== (other); }
};
