// Names of the messages: the function each Mackie Control note stands for in every
// DAW the editor knows, the plain note, controller and pitch-bend names, and the short
// knob and fader names.
//
// Each DAW's table is the Steinberg table with its own changes laid over it; the
// numbered runs (channel strips, function keys, markers) are generated. Everything is
// built at compile time into constant 40-byte fields.

#include "mapping/MappingRules.h"

namespace MappingRules
{

namespace
{
    /** One change to a table: entries from..to get the text, followed by 1, 2, 3...
        when numbered. An empty text empties the entries. */
    struct Change
    {
        // Both ends are inclusive indices into the table; applied refuses a change unless 0 <=
        // from <= to < table size.
        int from, to;
        // Copied character by character into each entry; an empty text leaves only the number, or
        // nothing at all, in the entry.
        const char* text;
        // When set, entry i gets the number i - from + 1 after the text, so the run counts from 1
        // whatever index it starts at.
        bool numbered = false;
    };

    // Writes the text, then an optional decimal number, then zeros to the end of the field; a
    // negative number means none. For "Rec." and 3 the field holds "Rec.3" followed by 35 zero
    // bytes. At most two digits are written.
    constexpr void setName (Name40& field, const char* text, int number)
    {
        std::size_t n = 0;

        // The test keeps at least one byte for the terminating zero, so a 40-byte field takes text
        // of up to 39 characters. In a constant evaluation the throw cannot complete, so an
        // overlong name stops the build instead of being cut.
        for (; text[n] != 0; ++n)
        {
            if (n + 1 >= field.size())
                throw "name too long for its field";

            field[n] = text[n];
        }

        if (number >= 0)
        {
            // The tens digit is written only for 10 and above: 7 gives "7", and 12 gives "1" then
            // "2".
            if (number >= 10)
                field[n++] = (char) ('0' + number / 10);

            field[n++] = (char) ('0' + number % 10);
        }

        // Zero-filling the rest matters because changes are laid over tables that are already
        // filled. Writing "Send" over "Page>>" must not leave its tail "e>>" behind, and the fill
        // keeps every name zero-terminated.
        for (; n < field.size(); ++n)
            field[n] = 0;
    }

    // Takes the table by value and returns the changed copy, so a base table such as steinberg
    // stays as it is for the next DAW. Changes run in array order, so a later change overrides an
    // earlier one on the same entries.
    template <std::size_t N, std::size_t M>
    constexpr std::array<Name40, N> applied (std::array<Name40, N> table, const Change (&changes)[M])
    {
        for (const auto& c : changes)
        {
            // Checked for every change; at compile time a bad range stops the build.
            if (c.from < 0 || c.to >= (int) N || c.from > c.to)
                throw "change outside its table";

            // For example, { 54, 61, "F", true } writes "F1" at 54 through "F8" at 61; an
            // unnumbered change writes the same text at each index.
            for (int i = c.from; i <= c.to; ++i)
                setName (table[(std::size_t) i], c.text, c.numbered ? i - c.from + 1 : -1);
        }

        return table;
    }

    //==============================================================================
    /** The Steinberg (Nuendo, Cubase) names of the Mackie Control notes. */
    constexpr Change steinbergNames[] = {
        { 0, 7, "Rec.", true },     { 8, 15, "Solo.", true },   { 16, 23, "Mute.", true },
        { 24, 31, "Sel.", true },   { 32, 39, "Mon.", true },
        { 40, 40, "Page<<" },       { 41, 41, "Page>>" },       { 42, 42, "Pan" },          { 43, 43, "Ins" },
        { 44, 44, "EQ" },           { 45, 45, "FX-Send" },      { 46, 46, "<<8" },          { 47, 47, "8>>" },
        { 48, 48, "1<" },           { 49, 49, ">1" },           { 50, 50, "Flip" },         { 51, 51, "Edit" },
        { 52, 52, "Name/Value" },   { 53, 53, "SMPTE/Beats" },
        { 54, 61, "F", true },      { 62, 69, "", true },
        { 70, 70, "Undo" },         { 71, 71, "Redo" },         { 72, 72, "Save" },         { 74, 74, "Read" },
        { 75, 75, "Write" },        { 76, 76, "Sends" },        { 77, 77, "Project" },      { 78, 78, "Mixer" },
        { 79, 79, "Motors" },       { 80, 80, "VSTi" },         { 81, 81, "Master" },       { 83, 83, "Shift" },
        { 84, 84, "Trnspt<" },      { 85, 85, "Trnspt>" },      { 86, 86, "Loop" },         { 87, 87, "Punch" },
        { 88, 88, "Prev" },         { 89, 89, "Add" },          { 90, 90, "Next" },         { 91, 91, "Rewind" },
        { 92, 92, "FastFwd" },      { 93, 93, "Stop" },         { 94, 94, "Play" },         { 95, 95, "Record" },
        { 96, 96, "Up" },           { 97, 97, "Down" },         { 98, 98, "Left" },         { 99, 99, "Right" },
        { 100, 100, "Zoom" },       { 101, 101, "Scrub" },      { 102, 102, "Usr B" },      { 103, 103, "Usr A" },
        { 104, 111, "Touch.", true }, { 112, 112, "Touch.M" },  { 113, 113, "SMPTE LED" },  { 114, 114, "Beats LED" },
    };

    /** Every DAW but Logic writes the strip names in capitals, and the monitor keys without a point. */
    constexpr Change capitalStrips[] = {
        { 0, 7, "REC.", true },     { 8, 15, "SOLO.", true },   { 16, 23, "MUTE.", true },
        { 24, 31, "SEL.", true },   { 32, 39, "Mon", true },
    };

    // Built from an all-zero table, so the indices that no change names (73, 82 and 115 up) stay
    // empty. The run { 62, 69, "", true } leaves just the digits "1" to "8".
    constexpr NameTable steinberg = applied (NameTable {}, steinbergNames);
    // Laid over the Steinberg names, so only entries 0 to 39 differ: "REC.1" and the other
    // capitalised strips, then "Mon1" to "Mon8".
    constexpr NameTable capitalised = applied (steinberg, capitalStrips);

    // Laid over the Steinberg names rather than the capitalised ones, so Logic keeps "Rec.1" and
    // "Mon.1". The closing { 113, 114, "" } empties both LED entries, as in most DAW tables below.
    constexpr Change logicChanges[] = {
        { 40, 40, "Track" },        { 41, 41, "Send" },         { 42, 42, "Pan/ Surrnd" },  { 43, 43, "Plug-in" },
        { 45, 45, "Instrmt" },      { 51, 51, "Global View" },  { 52, 52, "Name/ Value" },  { 53, 53, "SMPTE/ Beats" },
        { 62, 62, "MIDI Tracks" },  { 63, 63, "Inputs" },       { 64, 64, "Audio Tracks" }, { 65, 65, "Instrumt" },
        { 66, 66, "AUX" },          { 67, 67, "Busses" },       { 68, 68, "Outputs" },      { 69, 69, "User" },
        { 70, 70, "Shift" },        { 71, 71, "Option" },       { 72, 72, "CTRL" },         { 73, 73, "CMD/ALT" },
        { 74, 74, "Read/Off" },     { 76, 76, "Trim" },         { 77, 77, "Touch" },        { 78, 78, "Latch" },
        { 79, 79, "Group" },        { 80, 80, "Save" },         { 81, 81, "Undo" },         { 82, 82, "Cancel" },
        { 83, 83, "Enter" },        { 84, 84, "Marker" },       { 85, 85, "Nudge" },        { 87, 87, "Drop" },
        { 88, 88, "Replace" },      { 89, 89, "Click" },        { 90, 90, "Solos" },        { 102, 102, "User B" },
        { 103, 103, "User A" },     { 113, 114, "" },
    };

    // One empty text can clear a long span: { 54, 72, "" } removes every function key, the
    // numbered run after them, and Undo to Save.
    constexpr Change abletonLiveChanges[] = {
        { 40, 40, "I/O" },          { 41, 41, "Send" },         { 43, 43, "Instrument Rack" }, { 44, 45, "" },
        { 51, 51, "Return Track" }, { 54, 72, "" },             { 74, 74, "View Selector" },   { 75, 75, "Track / Clip" },
        { 76, 76, "Undo" },         { 77, 77, "Show/Hid Browser" }, { 78, 78, "Show/Clp Detail" }, { 79, 79, "" },
        { 80, 80, "Redo" },         { 81, 81, "Draw Mode" },    { 82, 82, "Add" },          { 83, 83, "Follow" },
        { 84, 84, "Prev" },         { 85, 85, "Next" },         { 87, 87, "Punch In" },     { 88, 88, "Punch Out" },
        { 89, 89, "Start" },        { 90, 90, "End" },          { 102, 103, "" },           { 113, 114, "" },
    };

    // { 54, 61, "Marker", true } turns the function keys into "Marker1" to "Marker8".
    constexpr Change samplitudeChanges[] = {
        { 40, 40, "Track" },        { 41, 41, "AuxSend" },      { 43, 43, "Plugins" },      { 45, 45, "" },
        { 51, 51, "Mixer" },        { 54, 61, "Marker", true }, { 62, 66, "" },             { 67, 67, "PrevObj" },
        { 68, 68, "NextObj" },      { 69, 69, "" },             { 70, 70, "Ctrl" },         { 71, 71, "Option" },
        { 72, 72, "" },             { 73, 73, "Cmd/Alt" },      { 74, 74, "Read/Off" },     { 76, 76, "Undo" },
        { 77, 77, "Latch" },        { 78, 78, "Touch" },        { 79, 79, "Trim" },         { 80, 80, "" },
        { 81, 81, "Reduce" },       { 83, 83, "Save" },         { 84, 84, "Marker Mode" },  { 85, 85, "Object" },
        { 88, 88, "" },             { 89, 89, "Click" },        { 90, 90, "" },             { 102, 103, "" },
        { 113, 114, "" },
    };

    // Entries this table does not name keep their capitalised Steinberg text; for example, 42
    // stays "Pan" and 91 stays "Rewind".
    constexpr Change reaperChanges[] = {
        { 40, 41, "" },             { 43, 43, "Plug-in" },      { 44, 45, "" },             { 51, 51, "" },
        { 62, 69, "" },             { 70, 70, "Shift" },        { 71, 71, "Option" },       { 72, 72, "Ctrl" },
        { 73, 73, "Cmd/Alt" },      { 76, 76, "Trim" },         { 77, 77, "Touch" },        { 78, 78, "Latch" },
        { 79, 79, "" },             { 80, 80, "Save" },         { 81, 81, "Undo" },         { 83, 83, "" },
        { 84, 84, "Marker Mode" },  { 85, 85, "Normal" },       { 87, 87, "Record Mode" },  { 88, 88, "" },
        { 89, 89, "Metronm" },      { 90, 90, "Solos" },        { 102, 103, "" },           { 113, 114, "" },
    };

    // A single entry can be renamed inside a numbered run: 56, "F3" in the base, becomes
    // "F3/Mixer", while 54, 55 and 57 to 61 keep their function-key names.
    constexpr Change studioOneChanges[] = {
        { 40, 40, "" },             { 41, 41, "Send" },         { 43, 43, "Plug-in" },      { 44, 44, "" },
        { 45, 45, "FX" },           { 51, 51, "Global View" },  { 56, 56, "F3/Mixer" },     { 62, 63, "" },
        { 64, 64, "Audio Tracks" }, { 65, 65, "Instrument" },   { 66, 66, "Aux" },          { 67, 67, "Busses" },
        { 68, 68, "Master" },       { 69, 69, "User" },         { 70, 70, "Shift" },        { 71, 72, "" },
        { 76, 76, "Latch" },        { 77, 77, "Touch" },        { 78, 79, "" },             { 80, 80, "Save" },
        { 81, 81, "Undo" },         { 82, 82, "Cancel" },       { 83, 83, "Enter" },        { 84, 84, "Marker Mode" },
        { 85, 85, "" },             { 87, 87, "Auto Punch" },   { 88, 88, "" },             { 89, 89, "Metronm" },
        { 90, 90, "Solos" },        { 95, 95, "Record/AddMark" }, { 102, 102, ">/||" },     { 103, 103, "" },
        { 113, 114, "" },
    };

    constexpr Change reasonChanges[] = {
        { 40, 40, "Page Up" },      { 41, 41, "Page Down" },    { 43, 43, "Plugin" },       { 45, 45, "FX Send" },
        { 62, 62, "MIDI TRACKS" },  { 63, 63, "INPUTS" },       { 64, 64, "TRACKS" },       { 65, 65, "INSTRUMENT" },
        { 66, 66, "AUX" },          { 67, 67, "BUSSES" },       { 68, 68, "OUTPUTS" },      { 69, 69, "USER" },
        { 71, 71, "Option" },       { 73, 73, "Cmd/Alt" },      { 76, 76, "Trim" },         { 77, 77, "AUTOMATION:TOUCH" },
        { 78, 78, "" },             { 80, 80, "VST" },          { 82, 82, "Cancel" },       { 83, 83, "Mixer" },
        { 84, 84, "Marker" },       { 85, 85, "Nudge" },        { 86, 86, "" },             { 87, 87, "Drop" },
        { 89, 89, "Loop" },         { 102, 103, "" },           { 113, 114, "" },
    };

    // Besides the capitalised strip names, Sonar differs from Steinberg only in these seven
    // changes.
    constexpr Change sonarChanges[] = {
        { 62, 69, "" },             { 74, 74, "Read/Off" },     { 75, 75, "Snapshot" },     { 76, 77, "" },
        { 79, 79, "Motor" },        { 86, 86, "" },             { 89, 89, "Loop" },
    };

    // Texts are copied exactly as written, so the leading blank of " Note Editor" stays in the
    // name.
    constexpr Change bitwigChanges[] = {
        { 40, 40, "Track" },        { 41, 41, "Send" },         { 43, 43, "Device" },       { 44, 44, "PageUp" },
        { 45, 45, "PageDwn" },      { 51, 51, "" },             { 53, 53, "Tempo/Ticks" },  { 59, 61, "" },
        { 62, 62, " Note Editor" }, { 63, 63, " Auto Editor" }, { 64, 64, "Toggle Device" }, { 65, 65, "Mixer" },
        { 66, 68, "" },             { 69, 69, "Browser" },      { 70, 70, "Shift" },        { 71, 71, "Option" },
        { 72, 72, "" },             { 74, 74, "Read/Off" },     { 76, 76, "Trim" },         { 77, 77, "Touch" },
        { 78, 78, "Latch" },        { 79, 80, "" },             { 81, 81, "Undo" },         { 82, 82, "Cancel" },
        { 83, 83, "Enter" },        { 84, 85, "" },             { 87, 87, "" },             { 88, 88, "OVR" },
        { 89, 89, "Metronm" },      { 90, 90, "Groove" },       { 102, 103, "" },           { 113, 114, "" },
    };

    // Ranges such as { 63, 69, "" } and { 74, 77, "" } clear whole runs of the base names at once.
    constexpr Change auditionChanges[] = {
        { 48, 49, "" },             { 62, 62, "View" },         { 63, 69, "" },             { 70, 70, "Mixer" },
        { 72, 72, "Track EQ" },     { 74, 77, "" },             { 78, 78, "Metronome" },    { 79, 79, "Motor" },
    };

    //==============================================================================
    /** Pitch class, with a blank before a plain letter, then the octave (middle C is C(4)). */
    constexpr NameTable makeNoteNames()
    {
        // Each pitch class is exactly two characters, with a natural note padded by a leading
        // blank, so every name has two characters before the bracket.
        constexpr const char* pitchClasses[12] = { " C", "C#", " D", "D#", " E", " F", "F#", " G", "G#", " A", "A#", " B" };
        NameTable table {};

        // Traced: for 60, 60 % 12 = 0 gives " C" and 60 / 12 - 1 = 4, so the name is " C(4)"; 0
        // gives " C(-1)" and 127 gives " G(9)". The table is value-initialised, so the bytes after
        // ")" are zero.
        for (int n = 0; n < 128; ++n)
        {
            auto& field = table[(std::size_t) n];
            const char* pitchClass = pitchClasses[n % 12];
            // Integer division puts 0 to 11 in octave -1 and 120 to 127 in octave 9, so one digit
            // is always enough.
            const int octave = n / 12 - 1;
            std::size_t i = 0;

            field[i++] = pitchClass[0];
            field[i++] = pitchClass[1];
            field[i++] = '(';

            if (octave < 0)
                field[i++] = '-';

            // The sign has already been written, so only the magnitude goes here.
            field[i++] = (char) ('0' + (octave < 0 ? -octave : octave));
            field[i++] = ')';
        }

        return table;
    }

    // Placed first, this change fills all 128 entries with "--". The changes after it overwrite
    // the controllers that have names, leaving "--" on the rest, such as 3 and 9.
    constexpr Change controllerNames[] = {
        { 0, 127, "--" },
        { 0, 0, "Bank MSB*(GS)" },            { 1, 1, "Modulation(GM)" },          { 2, 2, "Breath" },
        { 4, 4, "Foot Pedal" },               { 5, 5, "Portamento Time(GM)" },     { 6, 6, "Data Entry MSB(GM)" },
        { 7, 7, "Volume*(GM)" },              { 8, 8, "Balance(GM)" },             { 10, 10, "Pan(GM)" },
        { 11, 11, "Expression*(GM)" },        { 16, 23, "Pan.", true },            { 38, 38, "Data Entry LSB" },
        { 64, 64, "Hold Pedal #1*(GM)" },     { 65, 65, "Portamento(Gs)" },        { 66, 66, "Sostenuto(Gs)" },
        { 67, 67, "Soft Pedal(Gs)" },         { 68, 68, "Legato Pedal" },          { 69, 69, "Hold Pedal #2" },
        { 70, 70, "Sound Variation" },        { 71, 71, "Sound Timbre" },          { 72, 72, "Sound Release Time" },
        { 73, 73, "Sound Attack Time" },      { 74, 74, "Sound Brightness" },      { 75, 75, "Sound Control #6" },
        { 76, 76, "Sound Control #7" },       { 77, 77, "Sound Control #8" },      { 78, 78, "Sound Control #9" },
        { 79, 79, "Sound Control #10" },      { 80, 80, "GP Control #5" },         { 81, 81, "GP Control #6" },
        { 82, 82, "GP Control #7" },          { 83, 83, "GP Control #8" },         { 84, 84, "Portamento Control(GS)" },
        { 91, 91, "Reverb Level(GS)" },       { 92, 92, "Tremolo Depth" },         { 93, 93, "Chorus Level(GS)" },
        { 94, 94, "Celeste Depth" },          { 95, 95, "Phaser Depth" },          { 96, 96, "Data Increment" },
        { 97, 97, "Data Decrement" },         { 98, 98, "Non-RPN*Param LSB(GS)" }, { 99, 99, "Non-RPN*Param MSB(GS)" },
        { 100, 100, "RPN*Parameter LSB(GM)" }, { 101, 101, "RPN*Parameter MSB(GM)" }, { 120, 120, "All Sound Off*(GS)" },
        { 121, 121, "Reset All Contorllers(GM)" }, { 122, 122, "Local On/Off" },   { 123, 123, "All Notes Off*(GM)" },
        { 124, 124, "Omni Mode Off" },        { 125, 125, "Omni Mode On" },        { 126, 126, "Mono Mode On" },
        { 127, 127, "Poly Mode On" },
    };

    // Every one of the 128 entries reads "---".
    constexpr Change pitchBendNames[] = { { 0, 127, "---" } };

    // Eight knob names, "Pan.1" to "Pan.8".
    constexpr Change knobNames[]  = { { 0, 7, "Pan.", true } };
    // Sixteen fader names: "Vol.1" to "Vol.8" at 0 to 7, then "Pan.1" to "Pan.8" at 8 to 15.
    constexpr Change faderNames[] = { { 0, 7, "Vol.", true }, { 8, 15, "Pan.", true } };
}

//==============================================================================
constexpr NameTable nuendoNotes      = steinberg;
// Logic starts from the Steinberg table and every other DAW from the capitalised one; Nuendo uses
// the Steinberg table unchanged.
constexpr NameTable logicNotes       = applied (steinberg, logicChanges);
constexpr NameTable abletonLiveNotes = applied (capitalised, abletonLiveChanges);
constexpr NameTable samplitudeNotes  = applied (capitalised, samplitudeChanges);
constexpr NameTable reaperNotes      = applied (capitalised, reaperChanges);
constexpr NameTable studioOneNotes   = applied (capitalised, studioOneChanges);
constexpr NameTable reasonNotes      = applied (capitalised, reasonChanges);
constexpr NameTable sonarNotes       = applied (capitalised, sonarChanges);
constexpr NameTable bitWigNotes      = applied (capitalised, bitwigChanges);
constexpr NameTable auditionNotes    = applied (capitalised, auditionChanges);

constexpr NameTable NOTE  = makeNoteNames();
constexpr NameTable CC    = applied (NameTable {}, controllerNames);
constexpr NameTable PITCH = applied (NameTable {}, pitchBendNames);
// Four entries, and the last two both point at the pitch-bend table.
const NameTable* const nameTableOfChoice[4] = { &NOTE, &CC, &PITCH, &PITCH };

// Each array is sized to fit its changes: applied's range check would stop the build if a change
// reached past entry 7 or 15.
constexpr std::array<Name40, 8>  abletonLiveKnobs = applied (std::array<Name40, 8> {}, knobNames);
constexpr std::array<Name40, 16> abletonLiveFader = applied (std::array<Name40, 16> {}, faderNames);

} // namespace MappingRules
