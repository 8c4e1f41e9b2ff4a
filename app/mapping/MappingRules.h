#pragma once

#include <array>

#include "mapping/ControllerMap.h"
#include "mapping/MidiStatus.h"
#include "mapping/SurfacePage.h"

//==============================================================================
// Factory mappings, working tables and name tables of the Dorren Zave, and the
// rules that read them.
//
// Every lookup whose index may come from data (a loaded file, a selection of -1, a
// message number against a shorter table) goes through the checked helpers below:
// outside a table a number reads as 0 and a name as the empty text, so a stray index
// never reads or writes past a table.
//
// The working tables (WorkingTables.h) are a value the model owns; the rules here that
// read them are handed them and change nothing.
//==============================================================================

struct WorkingTables;

namespace MappingRules
{
    //==============================================================================
    // Checked access

    /** Entry i of a table, or a zero value when i lies outside it. */
    template <typename T, std::size_t N>
    T entryOr0 (const std::array<T, N>& table, int i) noexcept
    {
        return (i >= 0 && i < (int) N) ? table[(std::size_t) i] : T {};
    }

    /** The zero-terminated text of entry i of a table of fixed-width text fields; the
        empty text when i lies outside the table. */
    template <std::size_t Width, std::size_t N>
    const char* textAt (const std::array<std::array<char, Width>, N>& table, int i) noexcept
    {
        return (i >= 0 && i < (int) N) ? table[(std::size_t) i].data() : "";
    }

    //==============================================================================
    // Mackie-protocol attribute rows: type byte (9 note, 11 control change, 14 pitch
    // bend, 0 none), status byte (type in the high nibble, channel - 1 in the low),
    // data 1 (note or controller number), data 2 (velocity or value), two zero bytes.
    // Row r belongs to control id r + 1; row 87 is unused and stays zero.

    using AttrRow   = std::array<unsigned char, 6>;
    using AttrTable = std::array<AttrRow, 88>;

    /** The factory rows. */
    extern const AttrTable cbBnAttrs0;

    /** The row of a control id in a table; null for an id outside the table's rows. */
    AttrRow* rowOf (AttrTable& table, int id) noexcept;
    const AttrRow* rowOf (const AttrTable& table, int id) noexcept;

    //==============================================================================
    // HUI functions: a name (at most 18 characters) and a pair of bytes, stored as a
    // control's "value1" and "value2". For buttons the pair is zone and port (0x40 +
    // port); for knob and fader functions 32 (volume) or 64 (pan), then the channel.

    using FnPair    = std::array<unsigned char, 2>;
    using HuiFnName = std::array<char, 19>;

    extern const std::array<HuiFnName, 115> HuiBtnFuncs0;
    extern const std::array<FnPair, 115>    HuiBnVaPairs0;
    extern const std::array<HuiFnName, 8>   HuiKnFuncs0;
    extern const std::array<FnPair, 8>      HuiKnVaPairs0;
    extern const std::array<HuiFnName, 18>  HuiFdknFuncs0;
    extern const std::array<FnPair, 18>     HuiFdknVaPairs0;
    extern const std::array<HuiFnName, 1>   HuiJogFuncs0;
    extern const std::array<FnPair, 1>      HuiJogVaPairs0;

    /** Factory HUI function of each control (row id - 1), an index into the list of the
        control's kind; the controls 68 to 71 use the button list. */
    extern const std::array<int, 88> HuiBtnMappIndex0;
    /** Pro Tools factory "value" of each control. */
    extern const std::array<unsigned char, 96> protoolsButtonDefaults;

    /** The factory function of each knob, fader and jog pair of User Define HUI. */
    extern const std::array<int, 8>  HuiKnoMappIndex;
    extern const std::array<int, 12> HuiFadMappIndex;
    extern const std::array<int, 5>  HuiJogMappIndex;

    /** Pair n of a function list; (0, 0) when n lies outside it. */
    template <std::size_t N>
    FnPair pairAt (const std::array<FnPair, N>& list, int n) noexcept { return entryOr0 (list, n); }

    /** One factory HUI function list, names and pairs side by side: every question about
        HUI functions (how many, the name or pair of one, which one has a pair) reads it. */
    struct HuiFunctionList
    {
        const HuiFnName* names;
        const FnPair* pairs;
        int size;
        /** The knob functions are the channels of one pan byte: a pair matches them by its
            second byte alone. */
        bool matchesSecondByteOnly;
        /** The function the editor shows for a pair that no function has: the fader list's
            empty function (17), the first function of the others. */
        int shownForUnknownPair;

        /** Name of function i; the empty text outside the list. */
        const char* nameAt (int i) const noexcept   { return i >= 0 && i < size ? names[i].data() : ""; }
        /** Pair of function i; (0, 0) outside the list. */
        FnPair pairAt (int i) const noexcept        { return i >= 0 && i < size ? pairs[i] : FnPair {}; }
        /** The first function with the pair; -1 when none has it. The numbers are compared
            as they are, not folded to a byte. */
        int indexOf (int first, int second) const noexcept;
        /** indexOf, or shownForUnknownPair when no function has the pair. */
        int shownIndexOf (int first, int second) const noexcept;
    };

    extern const HuiFunctionList huiButtonFunctions, huiKnobFunctions, huiJogFunctions, huiFaderFunctions;

    /** The list a control of the kind takes its HUI function from: the jog wheel takes the
        button list while a zoom/direction button is active. A kind outside button..fader
        reads as a button. */
    const HuiFunctionList& huiFunctionsOf (int kind, bool zoomDirectionActive) noexcept;
    /** As huiFunctionsOf, except that a kind outside button..fader searches the fader list:
        the list a pair of bytes is looked up in. */
    const HuiFunctionList& huiPairListOf (int kind, bool zoomDirectionActive) noexcept;

    //==============================================================================
    // Selection values of the Mackie-protocol knobs and fader.

    extern const std::array<int, 8>  abletonLiveKnobValues;
    extern const std::array<int, 16> abletonLiveFaderValues;

    //==============================================================================
    // Factory values of a control in a mode (mode ids 0..4, kind ids 0..3, control ids 1..87),
    // read from the working tables given.

    /** Data 1 of a row of the mode's edited table (WorkingTables::editedTableForMode),
        userMcpRows for a mode without one. */
    int editedMessageNumber (const WorkingTables& tables, int mode, int row) noexcept;
    int getButtonValue (int mode, int i) noexcept;
    int getKnobValue (int mode, int i) noexcept;
    int getFaderValue (int mode, int i) noexcept;
    /** Value of selection i of a kind in a Mackie-protocol mode. */
    int getValue (const WorkingTables& tables, int mode, int kind, int i) noexcept;
    /** 11 in the HUI modes, else the type byte of the control's working row. */
    int getMsgType (const WorkingTables& tables, int mode, int id) noexcept;
    /** Channel (1 to 16) of the control's working row, in every mode. */
    int getChan (const WorkingTables& tables, int mode, int id) noexcept;
    /** Slug of a type byte: 9 "note", 11 "cc", 14 "pitch", 0 "null", else empty. */
    juce::String typeSlugOf (int type);
    /** Type byte of a message-type choice (a CtType id, 0 to 3: typeBytesOfChoices); 0 for any other number. */
    int typeByteOfChoice (int sel) noexcept;
    /** "value1" (which 1) or "value2" (which 2) of a control in a mode. */
    int factoryV1V2 (const WorkingTables& tables, int mode, int id, int which) noexcept;
    /** "value" of a control in a mode, as the surface shows it on the page: in User
        Define HUI a jog half's function counts only while a zoom/direction button is active. */
    int factoryValue (const WorkingTables& tables, int mode, int id, SurfacePage page) noexcept;

    /** Index of the function with the pair in the list of the kind (0 and 2 buttons, 1
        knobs comparing the second byte only, else faders); -1 when none matches. */
    inline int huiFunctionIndexOfPair (int kind, int first, int second) noexcept
    {
        return huiPairListOf (kind, true).indexOf (first, second);
    }

    //==============================================================================
    // Message names: 128 fixed-width entries per table, indexed by note or controller number.

    using Name40    = std::array<char, 40>;
    using NameTable = std::array<Name40, 128>;

    extern const NameTable nuendoNotes;
    extern const NameTable logicNotes;
    extern const NameTable abletonLiveNotes;
    extern const NameTable samplitudeNotes;
    extern const NameTable reaperNotes;
    extern const NameTable studioOneNotes;
    extern const NameTable reasonNotes;
    extern const NameTable sonarNotes;
    extern const NameTable bitWigNotes;
    extern const NameTable auditionNotes;
    extern const NameTable NOTE;
    extern const NameTable CC;
    extern const NameTable PITCH;
    /** Name table by message-type selection: NOTE, CC, PITCH, PITCH. */
    extern const NameTable* const nameTableOfChoice[4];
    extern const std::array<Name40, 8>  abletonLiveKnobs;
    extern const std::array<Name40, 16> abletonLiveFader;
}

namespace MappingRules
{
    //==============================================================================
    /** Rewrites "value1", "value2", "value", "type" and "chan" of every control of the
        map, by position, from the factory functions and the given working tables of the
        map's mode. The working tables hold the user's edits, so this brings the map in
        line with them. Controls the map lacks are skipped. The page is the one the map's
        controls are shown on (factoryValue). */
    void regenerateMap (const WorkingTables& tables, const CtMap& map, SurfacePage page);
}

namespace MappingRules
{
    //==============================================================================
    // Value and label rules: how many functions a control of a kind can choose from in
    // a mode, which stored value each choice stands for, and the texts of the choices.
    // Nothing here changes any state; a choice outside its list reads as the empty text
    // (names) or 0 (values). The jog wheel's choices depend on the surface's page, so
    // the rules that may be asked about it take the page the question is asked on.

    /** The message-type selection (0 note, 1 cc, 2 pitch bend, 3 none): type bytes,
        selector texts, and the fixed lists of the direction and trigger-mode selectors. */
    extern const std::array<int, 4> typeBytesOfChoices;
    extern const std::array<std::array<char, 20>, 4> messageTypeChoices;
    extern const std::array<std::array<char, 9>, 2> directionChoices;
    extern const std::array<std::array<char, 9>, 2> triggerModes;

    /** The selection whose type byte is the type; 0 (note) when none is. */
    int choiceOfTypeByte (int type) noexcept;
    /** Number of choices of a kind in a mode: 128 in the Mackie-protocol modes; in the HUI
        modes the size of the kind's function list (the jog wheel offers the button list
        while a zoom/direction button is active), 0 for an unknown kind. */
    int choiceCount (int mode, int kind, SurfacePage page) noexcept;
    /** Stored value of choice i: i, except for the Mackie-protocol knobs, jog entries and
        fader, whose choice i stands for data 1 of working row i. */
    int valueOfChoice (const WorkingTables& tables, int mode, int kind, int i) noexcept;
    /** The first choice whose value is the value; -1 when none is. */
    int choiceOfValue (const WorkingTables& tables, int mode, int kind, int value, SurfacePage page) noexcept;
    /** Message number of the control's working row in the mode; 0 for an unknown mode. */
    int messageNumberOf (const WorkingTables& tables, int mode, int id) noexcept;

    /** Text of choice i of a kind in a mode; type is the control's message type byte,
        which picks the name table in the Mackie-protocol modes. */
    juce::String choiceText (int mode, int kind, int i, int type, SurfacePage page);
    /** Name of HUI function i of the kind's list; the mode is not used. */
    const char* userHuiFunctionName (int mode, int kind, int i, SurfacePage page) noexcept;
    /** Function name of a note by the mode's note names (ControlModes::Row::noteNames); Steinberg for an unknown mode. */
    const char* noteFunctionName (int mode, int note) noexcept;
    /** Function name of a note in the DAW reference's table. */
    const char* noteFunctionName (CtRefs refs, int note) noexcept;
    inline const char* noteFunctionName (CtRefs::ID refs, int note) noexcept   { return noteFunctionName (CtRefs (refs), note); }
    const char* knobFunctionName (int mode, int i) noexcept;
    const char* faderFunctionName (int mode, int i) noexcept;
    /** Name of a value by kind in a Mackie-protocol mode. */
    const char* getName (int mode, int kind, int value) noexcept;

    /** The pair's function index in the list of the kind (the jog wheel uses the button
        list while a zoom/direction button is active); unlike huiFunctionIndexOfPair never -1
        (HuiFunctionList::shownIndexOf). */
    int huiFunctionOfPair (int kind, int first, int second, SurfacePage page) noexcept;
}
