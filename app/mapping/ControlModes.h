#pragma once

#include <iterator>

//==============================================================================
// The control modes of the Dorren Zave, one row each. Everything that differs from
// one mode to the next is a column here; the vocabulary (CtMode), the working tables,
// the value rules, the model, the upload, the editor and the simulated device read
// these rows instead of testing mode ids. A new mode is a new row.
//
// The header stands alone (no framework) so that the simulated device can read the
// same rows as the program it checks.
//==============================================================================

namespace ControlModes
{
    /** The two control protocols, by the id the device's start message carries in bit 0
        of its flags byte. */
    enum Protocol { mcp = 0, hui = 1 };

    /** The working attribute tables of the Mackie-protocol family (WorkingTables::mackieRows, logicProRows and userMcpRows). */
    enum class WorkingRows { none, mackie, logic, userMcp };

    /** The table that names the notes of a mode whose names are fixed. */
    enum class NoteNames { steinberg, logic, live };

    struct Row
    {
        /** The CtMode id, which is also the row's position in the table. */
        int id;
        /** The word stored in mapping files and the mapping tree. */
        const char* slug;
        /** What the mode selector shows. */
        const char* name;
        Protocol protocol;
        /** The user edits this mode's mapping; otherwise it is the device's fixed factory map. */
        bool userDefined;
        /** Entry of the mode selector: modes of one entry tell themselves apart by protocol. */
        int selectorPosition;
        /** Byte 6 of the upload's start message, by which the device picks the mode. */
        int startByte;
        /** The rows whose message type and channel the mode reads (the HUI modes read
            their channels from Mackie's). */
        WorkingRows attributeRows;
        /** The rows whose message numbers the mode reads and the user's edits change;
            none for a mapping nobody may change. */
        WorkingRows numberRows;
        /** Names of the notes while the mode's messages are not named by a DAW reference. */
        NoteNames noteNames;
        /** The function selector lists message numbers, which the chosen DAW reference
            names; otherwise it lists the mode's functions. */
        bool choosesMessageNumbers;
    };

    inline constexpr Row rows[] = {
        // id  slug          name           protocol  user   sel  start  attribute rows         number rows            note names            numbers
        {  0, "mackie",     "Mackie",      mcp,      false, 0,   1,     WorkingRows::mackie,   WorkingRows::mackie,   NoteNames::steinberg, true  },
        {  1, "logic",      "Logic Pro",   mcp,      false, 1,   2,     WorkingRows::logic,    WorkingRows::logic,    NoteNames::logic,     false },
        {  2, "pro-tools",  "Pro Tools",   hui,      false, 2,   3,     WorkingRows::mackie,   WorkingRows::none,     NoteNames::live,      false },
        {  3, "usrdef-mcp", "User Define", mcp,      true,  3,   4,     WorkingRows::userMcp,  WorkingRows::userMcp,  NoteNames::steinberg, true  },
        {  4, "usrdef-hui", "User Define", hui,      true,  3,   4,     WorkingRows::mackie,   WorkingRows::userMcp,  NoteNames::steinberg, false },
    };

    inline constexpr int count = (int) std::size (rows);

    constexpr bool idsArePositions()
    {
        for (int i = 0; i < count; ++i)
            if (rows[i].id != i)
                return false;

        return true;
    }

    static_assert (idsArePositions(), "a mode's id is its row");

    /** The row of a mode id; null for an id outside the table. */
    constexpr const Row* find (int id) noexcept
    {
        return (id >= 0 && id < count) ? &rows[id] : nullptr;
    }

    /** Number of entries of the mode selector. */
    constexpr int numSelectorPositions() noexcept
    {
        int n = 0;

        for (const auto& row : rows)
            n = row.selectorPosition + 1 > n ? row.selectorPosition + 1 : n;

        return n;
    }

    /** The mode behind a selector entry. Where modes share the entry, the one of the
        protocol; when none of them has it, the first of them. Null for no entry. */
    constexpr const Row* atSelectorPosition (int position, int protocol) noexcept
    {
        const Row* first = nullptr;

        for (const auto& row : rows)
        {
            if (row.selectorPosition != position)
                continue;

            if (row.protocol == protocol)
                return &row;

            if (first == nullptr)
                first = &row;
        }

        return first;
    }

    /** The user-defined mode of a protocol; null when there is none. */
    constexpr const Row* userDefinedFor (int protocol) noexcept
    {
        for (const auto& row : rows)
            if (row.userDefined && row.protocol == protocol)
                return &row;

        return nullptr;
    }

    /** The first mode that the start message's mode byte names; null when none does. */
    constexpr const Row* firstWithStartByte (int startByte) noexcept
    {
        for (const auto& row : rows)
            if (row.startByte == startByte)
                return &row;

        return nullptr;
    }

    /** Whether some mode goes with this mode byte and protocol in a start message. */
    constexpr bool startByteFitsProtocol (int startByte, int protocol) noexcept
    {
        for (const auto& row : rows)
            if (row.startByte == startByte && row.protocol == protocol)
                return true;

        return false;
    }

    constexpr int lowestStartByte() noexcept
    {
        int lowest = rows[0].startByte;

        for (const auto& row : rows)
            lowest = row.startByte < lowest ? row.startByte : lowest;

        return lowest;
    }

    constexpr int highestStartByte() noexcept
    {
        int highest = rows[0].startByte;

        for (const auto& row : rows)
            highest = row.startByte > highest ? row.startByte : highest;

        return highest;
    }
}
