/*
 * Holds the user's working tables and brings them back to factory state, whole or by protocol
 * family. factory() starts from a default-constructed value and fills both families. The lookups
 * go from a mode id through its ControlModes row to a table: tableForMode follows the row's
 * attributeRows column and editedTableForMode its numberRows column, so a mode can read one table
 * while its edits go to another. workingRow builds on tableForMode and never fails, falling back
 * to a shared all-zero row. operator== compares every table, while sameUserMap compares only the
 * map of the given user-defined mode.
 */
#include "mapping/WorkingTables.h"

namespace
{
    // It has static storage, so the reference that workingRow returns stays valid after the call.
    constexpr MappingRules::AttrRow zeroRow {};
}

WorkingTables WorkingTables::factory() noexcept
{
    WorkingTables tables;
    tables.restoreMcpRows();
    tables.restoreUserHuiTables();
    return tables;
}

void WorkingTables::restoreMcpRows() noexcept
{
    // All three tables start from the same factory rows; Logic Pro then differs only in three
    // message numbers.
    userMcpRows  = MappingRules::cbBnAttrs0;
    logicProRows = MappingRules::cbBnAttrs0;
    mackieRows   = MappingRules::cbBnAttrs0;

    // Logic Pro names its automation keys Touch, Latch and Trim on controls 4, 6 and 7.
    logicProRows[3][2] = 77;
    logicProRows[5][2] = 78;
    logicProRows[6][2] = 76;
}

void WorkingTables::restoreUserHuiTables() noexcept
{
    using namespace MappingRules;

    // Each control takes its factory function, and its button pair is looked up from that
    // function, so functions and pairs agree after a restore.
    for (std::size_t k = 0; k < userHuiFunctions.size(); ++k)
    {
        userHuiFunctions[k] = HuiBtnMappIndex0[k];
        userHuiButtonPairs[k] = pairAt (HuiBnVaPairs0, userHuiFunctions[k]);
    }

    // The spare last pair belongs to no control; it goes back to its start value too, so
    // that a restore leaves nothing of earlier edits behind.
    for (std::size_t k = userHuiFunctions.size(); k < userHuiButtonPairs.size(); ++k)
        userHuiButtonPairs[k] = {};

    // Faders, knobs and the jog wheel take their pairs from their own factory pair lists, indexed
    // through their mapping index tables, for the first 9, 8 and 2 entries.
    for (std::size_t l = 0; l < 9; ++l)
        userHuiFaderPairs[l] = pairAt (HuiFdknVaPairs0, HuiFadMappIndex[l]);

    for (std::size_t m = 0; m < 8; ++m)
        userHuiKnobPairs[m] = pairAt (HuiKnVaPairs0, HuiKnoMappIndex[m]);

    for (std::size_t n = 0; n < 2; ++n)
        userHuiJogPairs[n] = pairAt (HuiJogVaPairs0, HuiJogMappIndex[n]);
}

// isMackieProtocol is tested first, so User Define MCP restores the MCP tables; a mode that is
// neither does nothing.
void WorkingTables::restoreFamilyOf (CtMode mode) noexcept
{
    // The tables belong to a protocol family, not to one map: building or resetting any
    // MCP map restores all three MCP tables at once.
    if (mode.isMackieProtocol())
        restoreMcpRows();
    else if (mode.isUserDefined())
        restoreUserHuiTables();
}

//==============================================================================
MappingRules::AttrTable* WorkingTables::rows (ControlModes::WorkingRows which) noexcept
{
    // The const overload does the lookup; the cast only removes the const added just before, since
    // *this is non-const here.
    return const_cast<MappingRules::AttrTable*> (static_cast<const WorkingTables&> (*this).rows (which));
}

const MappingRules::AttrTable* WorkingTables::rows (ControlModes::WorkingRows which) const noexcept
{
    // none gives null, and so does any value this switch does not list.
    switch (which)
    {
        case ControlModes::WorkingRows::mackie:  return &mackieRows;
        case ControlModes::WorkingRows::logic:   return &logicProRows;
        case ControlModes::WorkingRows::userMcp: return &userMcpRows;
        case ControlModes::WorkingRows::none:    break;
    }

    return nullptr;
}

const MappingRules::AttrTable* WorkingTables::tableForMode (int mode) const noexcept
{
    const auto* row = ControlModes::find (mode);
    // An unknown mode id gives null here, and so does a mode whose attributeRows column is none.
    return row != nullptr ? rows (row->attributeRows) : nullptr;
}

MappingRules::AttrTable* WorkingTables::editedTableForMode (int mode) noexcept
{
    return const_cast<MappingRules::AttrTable*> (static_cast<const WorkingTables&> (*this).editedTableForMode (mode));
}

const MappingRules::AttrTable* WorkingTables::editedTableForMode (int mode) const noexcept
{
    const auto* row = ControlModes::find (mode);
    return row != nullptr ? rows (row->numberRows) : nullptr;
}

const MappingRules::AttrRow& WorkingTables::workingRow (int mode, int id) const noexcept
{
    // Either step can give null: an unknown mode yields no table, and an id outside the table
    // yields no row.
    if (const auto* table = tableForMode (mode))
        if (const auto* row = MappingRules::rowOf (*table, id))
            return *row;

    return zeroRow;
}

//==============================================================================
bool WorkingTables::sameUserMap (const WorkingTables& other, CtMode mode) const
{
    // A mode that is not user-defined always counts as the same map, so only User Define MCP and
    // User Define HUI are compared.
    if (! mode.isUserDefined())
        return true;

    if (mode.isMackieProtocol())
        return userMcpRows == other.userMcpRows;

    return userHuiFunctions == other.userHuiFunctions && userHuiButtonPairs == other.userHuiButtonPairs
        && userHuiKnobPairs == other.userHuiKnobPairs && userHuiFaderPairs == other.userHuiFaderPairs
        && userHuiJogPairs == other.userHuiJogPairs;
}

bool WorkingTables::operator== (const WorkingTables& other) const
{
    // Every table is compared, including the factory-based Mackie and Logic Pro rows that hold the
    // user's message-number edits.
    return mackieRows == other.mackieRows && logicProRows == other.logicProRows && userMcpRows == other.userMcpRows
        && userHuiFunctions == other.userHuiFunctions && userHuiButtonPairs == other.userHuiButtonPairs
        && userHuiKnobPairs == other.userHuiKnobPairs && userHuiFaderPairs == other.userHuiFaderPairs
        && userHuiJogPairs == other.userHuiJogPairs;
}
