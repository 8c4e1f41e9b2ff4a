// The Dorren Zave's factory mappings and the working tables of every mode.
//
// The constant tables are built at compile time from the device's lists; the parts
// that follow a rule (the eight channel strips, the numbered pan and volume functions)
// are generated rather than typed out, so a slip cannot hide in a repeated row.

#include "mapping/WorkingTables.h"

namespace MappingRules
{

namespace
{
    // Builds the factory HUI function lists and the factory attribute rows at compile time, and
    // answers the mapping rules' questions from them and from the working tables a caller hands
    // in. Each HUI function list holds names and byte pairs side by side at the same index, so
    // name i and pair i describe one function. The factory rows and the function index table turn
    // a control id into its factory message or factory function. factoryV1V2 and factoryValue join
    // the two: a Mackie-protocol mode reads data 1 of the mode's edited row, while a HUI mode
    // picks a function and reads its pair from the kind's list. The HuiFunctionList objects at the
    // end wrap each list for index and pair lookups.
    constexpr unsigned char noteType  = MidiStatus::typeOf (MidiStatus::note),
                            ccType    = MidiStatus::typeOf (MidiStatus::cc),
                            pitchType = MidiStatus::typeOf (MidiStatus::pitch);

    /** Copies text into a fixed-width zero-terminated field, with an optional number
        behind it. Too long a text stops the compile (a throw in a constant expression). */
    template <std::size_t Width>
    constexpr void setText (std::array<char, Width>& field, const char* text, int number = -1)
    {
        // Every caller runs this inside a constant initialiser, so a throw there cannot be
        // evaluated and stops the compile instead of running.
        std::size_t n = 0;

        for (; text[n] != 0; ++n)
        {
            // Stopping at Width - 1 keeps at least one byte for the terminator.
            if (n + 1 >= Width)
                throw "name too long for its field";

            field[n] = text[n];
        }

        if (number >= 0)
        {
            // Room is kept for two digits and the terminator even when the number has one digit;
            // numbers of 100 or more are not handled.
            if (n + 3 >= Width)
                throw "name too long for its field";

            // Example: "Solo." with 3 into a 19-byte field leaves n at 5, writes '3' at index 5,
            // and the loop below zero-fills indices 6 to 18.
            if (number >= 10)
                field[n++] = (char) ('0' + number / 10);

            field[n++] = (char) ('0' + number % 10);
        }

        for (; n < Width; ++n)
            field[n] = 0;
    }

    //==============================================================================
    /** Data 1 of the factory row of each control, by control id 1..87. */
    constexpr unsigned char factoryData1[CtMap::numControls] = {
        /*  1 */ 50, 74, 75, 76, 51, 77, 78, 79, 62, 63,
        /* 11 */ 64, 65, 66, 67, 68, 69, 52, 84, 85, 87,
        /* 21 */ 53, 88, 89, 90, 80, 81, 82, 83, 70, 71,
        /* 31 */ 72, 73, 54, 55, 56, 57, 58, 59, 60, 61,
        /* 41 */ 48, 49, 46, 47, 16,  8,  0, 91, 93, 92,
        /* 51 */ 94, 86, 95, 100, 40, 41, 42, 43, 44, 45,
        /* 61 */ 104, 32, 32, 33, 34, 35, 101, 96, 97, 98,
        /* 71 */ 99, 36, 37, 38, 39, 16, 16, 17, 18, 19,
        /* 81 */ 20, 21, 22, 23, 60, 104, 0
    };

    // Row id - 1 takes {type byte, status byte, data 1, data 2, 0, 0}. Knobs and the jog wheel
    // send a control change with data 2 of 64, faders a pitch bend with data 2 of 0, and
    // everything else a note with velocity 127. Row 87 is never visited and keeps the zeros of the
    // value-initialised table.
    constexpr AttrTable makeFactoryRows()
    {
        AttrTable rows {};

        for (int id = 1; id <= CtMap::numControls; ++id)
        {
            auto& row = rows[(std::size_t) (id - 1)];
            // Example: id 46 takes data 1 8 from the table above.
            const auto data1 = factoryData1[id - 1];

            if (controlIsKnob (id) || id == ControlIds::jogWheel)      row = { ccType,    MidiStatus::cc,    data1, 64,  0, 0 };
            else if (controlIsFader (id))            row = { pitchType, MidiStatus::pitch, data1, 0,   0, 0 };
            else                                     row = { noteType,  MidiStatus::note,  data1, 127, 0, 0 };  // buttons, 68..71, touch
        }

        return rows;
    }

    //==============================================================================
    struct HuiList115 { std::array<HuiFnName, 115> names {}; std::array<FnPair, 115> pairs {}; };
    // The three list shapes differ only in length; each is filled in one constexpr function and
    // then split into its exported name and pair arrays.
    struct HuiListFader { std::array<HuiFnName, 18> names {}; std::array<FnPair, 18> pairs {}; };
    struct HuiListKnob { std::array<HuiFnName, 8> names {}; std::array<FnPair, 8> pairs {}; };

    // The first byte is the zone, the second the port byte (0x40 + port).
    struct NamedPair { const char* name; unsigned char first, second; };

    /** Button functions 49 to 114, after the eight channel strips. */
    constexpr NamedPair huiGlobalButtons[] = {
        { "Ctrl", 8, 64 },              { "Shift /Add", 8, 65 },       { "Option /All?", 8, 66 },
        { "Undo", 8, 67 },              { "Control /Clutch", 8, 68 },  { "Alt", 8, 69 },
        { "Save", 8, 71 },              { "Mix", 9, 64 },              { "Edit", 9, 65 },
        { "Transpt", 9, 66 },           { "Mem Lock", 9, 67 },         { "Alt View", 9, 69 },
        { "1<", 10, 64 },               { "<<8", 10, 65 },             { ">1", 10, 66 },
        { "8>>", 10, 67 },              { "Output", 11, 64 },          { "Input", 11, 65 },
        { "Pan", 11, 66 },              { "Send E", 11, 67 },          { "Send D", 11, 68 },
        { "Send C", 11, 69 },           { "Send B", 11, 70 },          { "Send A", 11, 71 },
        { "Assign", 12, 64 },           { "Default", 12, 65 },         { "Suspend", 12, 66 },
        { "Flip", 12, 67 },             { "Up", 13, 64 },              { "Right", 13, 65 },
        { "Zoom", 13, 66 },             { "Left", 13, 67 },            { "Down", 13, 68 },
        { "Scrub", 13, 69 },            { "Rewind", 14, 65 },          { "Fast FWD", 14, 66 },
        { "Stop", 14, 67 },             { "Play", 14, 68 },            { "Rec", 14, 69 },
        { "RTZ", 15, 64 },              { "End", 15, 65 },             { "Online", 15, 66 },
        { "Loop", 15, 67 },             { "Q Punch", 15, 68 },         { "Pre", 16, 65 },
        { "IN", 16, 66 },               { "OUT", 16, 67 },             { "Post", 16, 68 },
        { "Enter", 20, 64 },            { "Trim", 24, 64 },            { "Latch", 24, 65 },
        { "Read /Off", 24, 66 },        { "Off", 24, 67 },             { "Write", 24, 68 },
        { "Touch", 24, 69 },            { "Trim", 24, 71 },            { "Auto", 25, 66 },
        { "Paste", 26, 64 },            { "Cut", 26, 65 },             { "Clear", 26, 67 },
        { "Copy", 26, 68 },             { "Separate", 26, 69 },        { "Esc/ Cancel", 27, 71 },
        { "Plug-in Assign", 28, 65 },   { "Bypass", 28, 70 },          { "Compare", 28, 71 },
    };

    // The table must fill exactly the indices 49 to 114, which follow the 48 strip functions and
    // function 0.
    static_assert (std::size (huiGlobalButtons) == 115 - 49, "button functions 49..114");

    constexpr HuiList115 makeHuiButtons()
    {
        // The default member initialisers zero both arrays, which a constant evaluation needs
        // before any entry is read.
        HuiList115 list;

        // Function 0 has no name; it stands for "nothing chosen".
        setText (list.names[0], "");
        // Function 0 keeps its own pair, so a lookup of (29, 71) finds index 0.
        list.pairs[0] = { 29, 71 };

        // The eight channel strips: six switches each, zone = strip, port byte 0x40 + port.
        constexpr const char* stripFunctions[6] = { "Touch.", "Mute.", "Solo.", "Mon.", "Sel.", "Rec." };
        constexpr unsigned char stripPorts[6]   = { 64, 66, 67, 68, 70, 71 };

        for (int s = 0; s < 8; ++s)
            for (int f = 0; f < 6; ++f)
            {
                // Example: strip s = 2 with f = 2 gives index 15, named "Solo.3" with the pair {2,
                // 67}.
                const auto index = (std::size_t) (1 + 6 * s + f);
                setText (list.names[index], stripFunctions[f], s + 1);
                list.pairs[index] = { (unsigned char) s, stripPorts[f] };
            }

        // Global button i lands at function 49 + i, e.g. "Up" at index 28 becomes function 77 with
        // the pair {13, 64}.
        for (std::size_t i = 0; i < std::size (huiGlobalButtons); ++i)
        {
            setText (list.names[49 + i], huiGlobalButtons[i].name);
            list.pairs[49 + i] = { huiGlobalButtons[i].first, huiGlobalButtons[i].second };
        }

        return list;
    }

    // Knob function k is "Pan." with k + 1 and the pair {64, k}; the knob list is searched by the
    // second byte alone, so k matches any first byte.
    constexpr HuiListKnob makeHuiKnobs()
    {
        HuiListKnob list;

        for (int k = 0; k < 8; ++k)
        {
            setText (list.names[(std::size_t) k], "Pan.", k + 1);
            list.pairs[(std::size_t) k] = { 64, (unsigned char) k };
        }

        return list;
    }

    // Indices 0 to 7 are volume (first byte 32) and 9 to 16 are pan (first byte 64) for channels 0
    // to 7. Index 8 is the master volume {32, 8}, and 17 is a nameless {64, 8}, which
    // huiFaderFunctions also shows for a pair no fader function has.
    constexpr HuiListFader makeHuiFader()
    {
        HuiListFader list;

        for (int c = 0; c < 8; ++c)
        {
            setText (list.names[(std::size_t) c], "Vol.", c + 1);
            list.pairs[(std::size_t) c] = { 32, (unsigned char) c };
            setText (list.names[(std::size_t) (9 + c)], "Pan.", c + 1);
            list.pairs[(std::size_t) (9 + c)] = { 64, (unsigned char) c };
        }

        setText (list.names[8], "Vol.M");
        list.pairs[8] = { 32, 8 };
        setText (list.names[17], "");
        list.pairs[17] = { 64, 8 };
        return list;
    }

    constexpr HuiList115 huiButtons = makeHuiButtons();
    constexpr HuiListKnob huiKnobs = makeHuiKnobs();
    constexpr HuiListFader huiFader = makeHuiFader();

    constexpr std::array<HuiFnName, 1> makeJogNames()
    {
        std::array<HuiFnName, 1> names {};
        // The single jog function's pair, set below as {13, 64}, is the same as the button
        // function "Up".
        setText (names[0], "Tape Trspt");
        return names;
    }

    // Copies the first numControls function indices into bytes; the slots after them stay 0.
    // Indices up to 114 fit in a byte.
    constexpr std::array<unsigned char, 96> makeProtoolsDefaults (const std::array<int, 88>& functions)
    {
        std::array<unsigned char, 96> values {};

        for (std::size_t r = 0; r < (std::size_t) CtMap::numControls; ++r)
            values[r] = (unsigned char) functions[r];

        return values;
    }
}

//==============================================================================
constexpr AttrTable cbBnAttrs0 = makeFactoryRows();
// These constant copies match the extern declarations of the header, so they keep external linkage
// despite being const.
constexpr std::array<HuiFnName, 115> HuiBtnFuncs0  = huiButtons.names;
constexpr std::array<FnPair, 115>    HuiBnVaPairs0 = huiButtons.pairs;
constexpr std::array<HuiFnName, 8>   HuiKnFuncs0   = huiKnobs.names;
constexpr std::array<FnPair, 8>      HuiKnVaPairs0 = huiKnobs.pairs;
constexpr std::array<HuiFnName, 18>  HuiFdknFuncs0   = huiFader.names;
constexpr std::array<FnPair, 18>     HuiFdknVaPairs0 = huiFader.pairs;
constexpr std::array<HuiFnName, 1>   HuiJogFuncs0   = makeJogNames();
constexpr std::array<FnPair, 1>      HuiJogVaPairs0 = { { { 13, 64 } } };

// Factory HUI function of each control, at row id - 1, read in the list of the control's kind.
// Example: id 45 is row 44, which holds 2; in the button list that is "Mute.1" with the pair {0,
// 66}.
constexpr std::array<int, 88> HuiBtnMappIndex0 = {
    /*  1 */ 57, 56, 58, 109, 108, 107, 110, 106, 100, 102,
    /* 11 */ 103, 99, 98, 101, 105, 74, 94, 95, 75, 59,
    /* 21 */ 60, 112, 114, 113, 94, 95, 92, 90, 88, 89,
    /* 31 */ 93, 96, 55, 52, 111, 97, 50, 51, 53, 54,
    /* 41 */ 61, 63, 62, 64, 2, 3, 6, 83, 85, 84,
    /* 51 */ 86, 91, 87, 79, 67, 67, 73, 72, 66, 65,
    /* 61 */ 1, 4, 4, 10, 16, 22, 82, 77, 81, 80,
    /* 71 */ 78, 28, 34, 40, 46, 0, 0, 1, 2, 3,
    /* 81 */ 4, 5, 6, 7, 0, 1, 0,
    /* unused */ 0
};

// In factory HUI, factoryValue returns these bytes directly, so they always equal the index table
// above.
constexpr std::array<unsigned char, 96> protoolsButtonDefaults = makeProtoolsDefaults (HuiBtnMappIndex0);

constexpr std::array<int, 8>  HuiKnoMappIndex = { 0, 1, 2, 3, 4, 5, 6, 7 };
constexpr std::array<int, 12> HuiFadMappIndex = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0 };
constexpr std::array<int, 5>  HuiJogMappIndex = { 0, 0, 0, 0, 0 };

// A Mackie knob's choice i stands for controller 16 + i; any i outside 0 to 7 gives 0 through
// entryOr0.
constexpr std::array<int, 8>  abletonLiveKnobValues  = { 16, 17, 18, 19, 20, 21, 22, 23 };
// Fader choices 0 to 7 give 0 and choices 8 to 15 give 16 to 23.
constexpr std::array<int, 16> abletonLiveFaderValues = { 0, 0, 0, 0, 0, 0, 0, 0, 16, 17, 18, 19, 20, 21, 22, 23 };

//==============================================================================
AttrRow* rowOf (AttrTable& table, int id) noexcept
{
    // Returns null when the id maps outside the table, so an unknown id never indexes past it.
    const int row = ControlIds::rowOf (id);
    return juce::isPositiveAndBelow (row, (int) table.size()) ? &table[(std::size_t) row] : nullptr;
}

const AttrRow* rowOf (const AttrTable& table, int id) noexcept
{
    // The const overload reuses the mutable one but hands back a pointer to const.
    return rowOf (const_cast<AttrTable&> (table), id);
}

//==============================================================================
int editedMessageNumber (const WorkingTables& tables, int mode, int row) noexcept
{
    // A mode without its own edited table falls back to userMcpRows.
    const auto* edited = tables.editedTableForMode (mode);
    const auto& table = edited != nullptr ? *edited : tables.userMcpRows;
    // Byte 2 is data 1, the note or controller number; a row outside the table gives 0.
    return juce::isPositiveAndBelow (row, (int) table.size()) ? table[(std::size_t) row][2] : 0;
}

// The mode is ignored: a button's value is its choice index, and knob and fader choices come from
// the fixed tables above.
int getButtonValue (int, int i) noexcept   { return i; }
int getKnobValue (int, int i) noexcept     { return entryOr0 (abletonLiveKnobValues, i); }
int getFaderValue (int, int i) noexcept    { return entryOr0 (abletonLiveFaderValues, i); }

int getValue (const WorkingTables& tables, int mode, int kind, int i) noexcept
{
    switch (kind)
    {
        case CtKind::button:   return getButtonValue (mode, i);
        case CtKind::knob:     return getKnobValue (mode, i);
        // A jog choice is a row number, and its value is data 1 of that row in the edited table.
        case CtKind::jogWheel: return editedMessageNumber (tables, mode, i);
        case CtKind::fader:    return getFaderValue (mode, i);
        default:               return 0;
    }
}

int getMsgType (const WorkingTables& tables, int mode, int id) noexcept
{
    // A HUI mode reports control change whatever its working row holds, so type byte 0 of that row
    // is used only in the Mackie modes.
    return CtMode (mode).isHui() ? ccType : tables.workingRow (mode, id)[0];
}

int getChan (const WorkingTables& tables, int mode, int id) noexcept
{
    // The low nibble of the status byte is channel - 1, e.g. a status of 0x93 gives channel 4.
    return (tables.workingRow (mode, id)[1] & 0x0f) + 1;
}

juce::String typeSlugOf (int type)
{
    switch (type)
    {
        case noteType:  return "note";
        case ccType:    return "cc";
        case pitchType: return "pitch";
        case 0:         return "null";
        // An unknown type byte gives an empty string rather than a slug.
        default:        return {};
    }
}

int typeByteOfChoice (int sel) noexcept
{
    return entryOr0 (typeBytesOfChoices, sel);
}

int factoryV1V2 (const WorkingTables& tables, int mode, int id, int which) noexcept
{
    // Any which other than 1 or 2 gives 0.
    if (which != 1 && which != 2)
        return 0;

    const int row = ControlIds::rowOf (id);

    // In the Mackie modes value1 and value2 both get data 1 of the edited row.
    if (! CtMode (mode).isHui())
        return editedMessageNumber (tables, mode, row);   // buttons and jog entries; the knobs and fader store the same

    // A user-defined map reads the user's functions, a factory map the factory's.
    const int function = CtMode (mode).isUserDefined() ? entryOr0 (tables.userHuiFunctions, row)
                                                : entryOr0 (HuiBtnMappIndex0, row);
    // A function index outside its list yields the pair (0, 0) through pairAt.
    FnPair pair;

    switch (kindForCid (id))
    {
        case CtKind::knob:     pair = pairAt (HuiKnVaPairs0, function); break;
        case CtKind::fader:    pair = pairAt (HuiFdknVaPairs0, function); break;
        // Rows up to 70 (ids 68 to 71) take a button pair; a later row, such as the jog wheel's,
        // takes the jog list's single pair.
        case CtKind::jogWheel: pair = row <= 70 ? pairAt (HuiBnVaPairs0, function)     // zoom/direction 68..71
                                                : pairAt (HuiJogVaPairs0, function); break; // the jog wheel 85
        default:               pair = pairAt (HuiBnVaPairs0, function); break;
    }

    // Example: factory HUI, with id 45 as a button, reads function 2 and the pair {0, 66}, so
    // which 1 gives 0 and which 2 gives 66.
    return pair[(std::size_t) (which - 1)];
}

int factoryValue (const WorkingTables& tables, int mode, int id, SurfacePage page) noexcept
{
    const int row = ControlIds::rowOf (id);

    if (! CtMode (mode).isHui())
        return editedMessageNumber (tables, mode, row);

    if (! CtMode (mode).isUserDefined())
        return entryOr0 (protoolsButtonDefaults, row);

    // Both bytes come from the same function index here, so the search below finds the first
    // function with that pair. That is the user's function unless an earlier one shares its pair,
    // and -1 when the pair is (0, 0) because the index lay outside its list.
    const int first  = factoryV1V2 (tables, mode, id, 1);
    const int second = factoryV1V2 (tables, mode, id, 2);

    switch (kindForCid (id))
    {
        case CtKind::button:   return huiFunctionIndexOfPair (CtKind::button, first, second);
        // The jog pair is searched in the button list, e.g. jog function 0 with the pair {13, 64}
        // becomes 77 ("Up"). Without an active zoom/direction button the value is 0.
        case CtKind::jogWheel: return page.zoomDirectionActive() ? huiFunctionIndexOfPair (CtKind::jogWheel, first, second) : 0;
        default:               return entryOr0 (tables.userHuiFunctions, row);   // knobs and fader: their function index
    }
}

//==============================================================================
constexpr HuiFunctionList huiButtonFunctions { HuiBtnFuncs0.data(),  HuiBnVaPairs0.data(),   (int) HuiBtnFuncs0.size(),  false, 0 };
// The knob list matches by second byte only, and the fader list shows its nameless function 17 for
// an unknown pair. The button and jog lists fall back to their first function.
constexpr HuiFunctionList huiKnobFunctions   { HuiKnFuncs0.data(),   HuiKnVaPairs0.data(),   (int) HuiKnFuncs0.size(),   true,  0 };
constexpr HuiFunctionList huiJogFunctions    { HuiJogFuncs0.data(),  HuiJogVaPairs0.data(),  (int) HuiJogFuncs0.size(),  false, 0 };
constexpr HuiFunctionList huiFaderFunctions  { HuiFdknFuncs0.data(), HuiFdknVaPairs0.data(), (int) HuiFdknFuncs0.size(), false, 17 };

// nameAt and pairAt share one size, so each list's names and pairs must have the same length.
static_assert (HuiBtnFuncs0.size() == HuiBnVaPairs0.size() && HuiKnFuncs0.size() == HuiKnVaPairs0.size()
                && HuiJogFuncs0.size() == HuiJogVaPairs0.size() && HuiFdknFuncs0.size() == HuiFdknVaPairs0.size(),
               "a HUI function has a name and a pair");

// Linear scan that returns the lowest matching index. Example: the knob list given (5, 3) returns
// 3 ("Pan.4"), since the first byte is not checked there.
int HuiFunctionList::indexOf (int first, int second) const noexcept
{
    // Table bytes are unsigned; the numbers they are compared with are taken as they are.
    for (int i = 0; i < size; ++i)
        if ((matchesSecondByteOnly || (int) pairs[i][0] == first) && (int) pairs[i][1] == second)
            return i;

    // A first or second outside 0 to 255 never matches, because the numbers are not reduced to a
    // byte.
    return -1;
}

int HuiFunctionList::shownIndexOf (int first, int second) const noexcept
{
    const int index = indexOf (first, second);
    // A button or jog pair without a function shows function 0; in the button list that is the
    // nameless function 0.
    return index >= 0 ? index : shownForUnknownPair;
}

const HuiFunctionList& huiFunctionsOf (int kind, bool zoomDirectionActive) noexcept
{
    switch (kind)
    {
        case CtKind::knob:     return huiKnobFunctions;
        // While a zoom/direction button is active the jog wheel chooses among all 115 button
        // functions instead of its one jog function.
        case CtKind::jogWheel: return zoomDirectionActive ? huiButtonFunctions : huiJogFunctions;
        case CtKind::fader:    return huiFaderFunctions;
        // Any other kind, known or not, reads the button list.
        default:               return huiButtonFunctions;
    }
}

const HuiFunctionList& huiPairListOf (int kind, bool zoomDirectionActive) noexcept
{
    // The only difference from huiFunctionsOf: an unknown kind searches the fader list here, not
    // the button list.
    return inRange (kind, CtKind::button, CtKind::fader) ? huiFunctionsOf (kind, zoomDirectionActive) : huiFaderFunctions;
}

} // namespace MappingRules
