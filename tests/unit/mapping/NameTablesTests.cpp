/*
 * Checks the fixed text tables in MappingRules against expected names. It covers sampled entries
 * of each DAW's note-function table, note names with octaves, controller and pitch-bend names, the
 * Live knob and fader names, and which table each message-type choice uses. It also checks that
 * every 40-character field is zero-terminated and zero-padded, and that textAt returns an empty
 * string for indexes outside a table.
 */
#include <gtest/gtest.h>

#include "mapping/MappingRules.h"

// Expected names are copied by hand from the DAW function lists.

namespace
{
    // A pointer to the table lets one array sample many tables; tableName only labels a failure.
    struct Entry { const MappingRules::NameTable* table; const char* tableName; int index; const char* text; };

    // Templated on the table length, so tables of any length go through the same check.
    template <std::size_t N>
    void expectWellFormedFields (const std::array<MappingRules::Name40, N>& table, const char* name)
    {
        // Zero-terminated within the field and zero after the terminator.
        for (std::size_t i = 0; i < N; ++i)
        {
            const auto& field = table[i];
            const auto length = std::strlen (field.data());
            // A length under 40 means a zero byte lies inside the field; every byte after it must
            // then also be zero.
            ASSERT_LT (length, 40u) << name << " " << i;

            for (auto k = length; k < 40; ++k)
                ASSERT_EQ (field[k], 0) << name << " " << i;
        }
    }
}

TEST (NameTables, DawFunctionNames)
{
    using namespace MappingRules;
    // Indexes are note numbers; the strip keys come in rows of eight (0 Rec, 8 Solo, 16 Mute, 24
    // Sel, 32 Mon). An empty expected text marks a note without a function, and the leading spaces
    // in bitwig 62 and 63 belong to the stored text.
    const Entry entries[] = {
        // The Steinberg base table.
        { &nuendoNotes, "nuendo", 0, "Rec.1" },        { &nuendoNotes, "nuendo", 7, "Rec.8" },
        { &nuendoNotes, "nuendo", 15, "Solo.8" },      { &nuendoNotes, "nuendo", 16, "Mute.1" },
        { &nuendoNotes, "nuendo", 31, "Sel.8" },       { &nuendoNotes, "nuendo", 32, "Mon.1" },
        { &nuendoNotes, "nuendo", 40, "Page<<" },      { &nuendoNotes, "nuendo", 45, "FX-Send" },
        { &nuendoNotes, "nuendo", 50, "Flip" },        { &nuendoNotes, "nuendo", 52, "Name/Value" },
        { &nuendoNotes, "nuendo", 54, "F1" },          { &nuendoNotes, "nuendo", 61, "F8" },
        { &nuendoNotes, "nuendo", 62, "1" },           { &nuendoNotes, "nuendo", 69, "8" },
        { &nuendoNotes, "nuendo", 73, "" },            { &nuendoNotes, "nuendo", 82, "" },
        { &nuendoNotes, "nuendo", 84, "Trnspt<" },     { &nuendoNotes, "nuendo", 101, "Scrub" },
        { &nuendoNotes, "nuendo", 103, "Usr A" },      { &nuendoNotes, "nuendo", 104, "Touch.1" },
        { &nuendoNotes, "nuendo", 111, "Touch.8" },    { &nuendoNotes, "nuendo", 112, "Touch.M" },
        { &nuendoNotes, "nuendo", 114, "Beats LED" },  { &nuendoNotes, "nuendo", 115, "" },
        { &nuendoNotes, "nuendo", 127, "" },

        // Logic keeps the base strip names and changes the function keys.
        { &logicNotes, "logic", 0, "Rec.1" },          { &logicNotes, "logic", 32, "Mon.1" },
        { &logicNotes, "logic", 42, "Pan/ Surrnd" },   { &logicNotes, "logic", 44, "EQ" },
        { &logicNotes, "logic", 50, "Flip" },          { &logicNotes, "logic", 73, "CMD/ALT" },
        { &logicNotes, "logic", 75, "Write" },         { &logicNotes, "logic", 76, "Trim" },
        { &logicNotes, "logic", 77, "Touch" },         { &logicNotes, "logic", 78, "Latch" },
        { &logicNotes, "logic", 86, "Loop" },          { &logicNotes, "logic", 102, "User B" },
        { &logicNotes, "logic", 112, "Touch.M" },      { &logicNotes, "logic", 113, "" },

        // The others write the strips in capitals and the monitor keys without a point.
        { &abletonLiveNotes, "live", 0, "REC.1" },     { &abletonLiveNotes, "live", 8, "SOLO.1" },
        { &abletonLiveNotes, "live", 23, "MUTE.8" },   { &abletonLiveNotes, "live", 24, "SEL.1" },
        { &abletonLiveNotes, "live", 32, "Mon1" },     { &abletonLiveNotes, "live", 39, "Mon8" },
        { &abletonLiveNotes, "live", 43, "Instrument Rack" }, { &abletonLiveNotes, "live", 44, "" },
        { &abletonLiveNotes, "live", 54, "" },         { &abletonLiveNotes, "live", 72, "" },
        { &abletonLiveNotes, "live", 73, "" },         { &abletonLiveNotes, "live", 77, "Show/Hid Browser" },
        { &abletonLiveNotes, "live", 90, "End" },      { &abletonLiveNotes, "live", 91, "Rewind" },

        { &samplitudeNotes, "samplitude", 7, "REC.8" },   { &samplitudeNotes, "samplitude", 41, "AuxSend" },
        { &samplitudeNotes, "samplitude", 54, "Marker1" }, { &samplitudeNotes, "samplitude", 61, "Marker8" },
        { &samplitudeNotes, "samplitude", 66, "" },       { &samplitudeNotes, "samplitude", 67, "PrevObj" },
        { &samplitudeNotes, "samplitude", 85, "Object" }, { &samplitudeNotes, "samplitude", 90, "" },

        { &reaperNotes, "reaper", 40, "" },            { &reaperNotes, "reaper", 42, "Pan" },
        { &reaperNotes, "reaper", 85, "Normal" },      { &reaperNotes, "reaper", 87, "Record Mode" },

        { &studioOneNotes, "studio-one", 45, "FX" },   { &studioOneNotes, "studio-one", 56, "F3/Mixer" },
        { &studioOneNotes, "studio-one", 57, "F4" },   { &studioOneNotes, "studio-one", 95, "Record/AddMark" },
        { &studioOneNotes, "studio-one", 102, ">/||" },

        { &reasonNotes, "reason", 16, "MUTE.1" },      { &reasonNotes, "reason", 77, "AUTOMATION:TOUCH" },
        { &reasonNotes, "reason", 86, "" },            { &reasonNotes, "reason", 89, "Loop" },
        { &reasonNotes, "reason", 70, "Undo" },

        { &sonarNotes, "sonar", 62, "" },              { &sonarNotes, "sonar", 75, "Snapshot" },
        { &sonarNotes, "sonar", 79, "Motor" },         { &sonarNotes, "sonar", 102, "Usr B" },

        { &bitWigNotes, "bitwig", 44, "PageUp" },      { &bitWigNotes, "bitwig", 53, "Tempo/Ticks" },
        { &bitWigNotes, "bitwig", 62, " Note Editor" }, { &bitWigNotes, "bitwig", 63, " Auto Editor" },
        { &bitWigNotes, "bitwig", 88, "OVR" },         { &bitWigNotes, "bitwig", 58, "F5" },

        { &auditionNotes, "audition", 48, "" },        { &auditionNotes, "audition", 62, "View" },
        { &auditionNotes, "audition", 72, "Track EQ" }, { &auditionNotes, "audition", 73, "" },
        { &auditionNotes, "audition", 78, "Metronome" }, { &auditionNotes, "audition", 113, "SMPTE LED" },
    };

    for (const auto& e : entries)
        EXPECT_STREQ ((*e.table)[(size_t) e.index].data(), e.text) << e.tableName << " " << e.index;
}

TEST (NameTables, NoteNamesWithOctaves)
{
    // The octave is n / 12 - 1 and the pitch is n % 12: 50 gives 4 - 1 = 3 and D, so " D(3)".
    // Natural notes carry a leading space so they are as wide as sharps.
    const std::pair<int, const char*> notes[] = {
        { 0, " C(-1)" }, { 1, "C#(-1)" }, { 11, " B(-1)" }, { 12, " C(0)" }, { 50, " D(3)" },
        { 60, " C(4)" }, { 61, "C#(4)" }, { 69, " A(4)" }, { 70, "A#(4)" }, { 126, "F#(9)" }, { 127, " G(9)" },
    };

    for (const auto& [n, text] : notes)
        EXPECT_STREQ (MappingRules::NOTE[(size_t) n].data(), text) << n;
}

TEST (NameTables, ControllerAndPitchBendNames)
{
    // Undefined controller numbers read "--"; 16 to 23 are the eight pan knobs, Pan.1 to Pan.8.
    const std::pair<int, const char*> controllers[] = {
        { 0, "Bank MSB*(GS)" }, { 3, "--" }, { 7, "Volume*(GM)" }, { 9, "--" }, { 16, "Pan.1" }, { 23, "Pan.8" },
        { 24, "--" }, { 38, "Data Entry LSB" }, { 64, "Hold Pedal #1*(GM)" }, { 79, "Sound Control #10" },
        { 84, "Portamento Control(GS)" }, { 85, "--" }, { 99, "Non-RPN*Param MSB(GS)" }, { 119, "--" },
        { 121, "Reset All Contorllers(GM)" }, { 127, "Poly Mode On" },
    };

    for (const auto& [n, text] : controllers)
        EXPECT_STREQ (MappingRules::CC[(size_t) n].data(), text) << n;

    // Every pitch-bend entry is "---", whatever its index.
    for (const auto& entry : MappingRules::PITCH)
        EXPECT_STREQ (entry.data(), "---");

    // The four message-type choices (Note, CC, PitchBend, null) pick a table by index; null shares
    // PITCH, so a control without a message lists "---".
    EXPECT_EQ (MappingRules::nameTableOfChoice[0], &MappingRules::NOTE);
    EXPECT_EQ (MappingRules::nameTableOfChoice[1], &MappingRules::CC);
    EXPECT_EQ (MappingRules::nameTableOfChoice[2], &MappingRules::PITCH);
    EXPECT_EQ (MappingRules::nameTableOfChoice[3], &MappingRules::PITCH);
}

TEST (NameTables, KnobAndFaderNames)
{
    // The fader list holds two banks of eight: Vol.1 to Vol.8 at 0 to 7 and Pan.1 to Pan.8 at 8 to
    // 15.
    EXPECT_STREQ (MappingRules::abletonLiveKnobs[0].data(), "Pan.1");
    EXPECT_STREQ (MappingRules::abletonLiveKnobs[7].data(), "Pan.8");
    EXPECT_STREQ (MappingRules::abletonLiveFader[0].data(), "Vol.1");
    EXPECT_STREQ (MappingRules::abletonLiveFader[7].data(), "Vol.8");
    EXPECT_STREQ (MappingRules::abletonLiveFader[8].data(), "Pan.1");
    EXPECT_STREQ (MappingRules::abletonLiveFader[15].data(), "Pan.8");
}

TEST (NameTables, EveryFieldIsTerminatedAndZeroPadded)
{
    using namespace MappingRules;
    // Every table listed here has the NameTable type, so all share one length and one check.
    const std::pair<const NameTable*, const char*> tables[] = {
        { &nuendoNotes, "nuendo" }, { &logicNotes, "logic" }, { &abletonLiveNotes, "live" },
        { &samplitudeNotes, "samplitude" }, { &reaperNotes, "reaper" }, { &studioOneNotes, "studio-one" },
        { &reasonNotes, "reason" }, { &sonarNotes, "sonar" }, { &bitWigNotes, "bitwig" },
        { &auditionNotes, "audition" }, { &NOTE, "NOTE" }, { &CC, "CC" }, { &PITCH, "PITCH" },
    };

    for (const auto& [table, name] : tables)
        expectWellFormedFields (*table, name);

    expectWellFormedFields (abletonLiveKnobs, "knobs");
    expectWellFormedFields (abletonLiveFader, "fader");
}

TEST (NameTables, CheckedReadsGiveTheEmptyTextOutsideATable)
{
    // textAt checks the index against the table's bounds: each of these indexes falls outside its
    // table and gives "", while index 15 of the fader list lies inside and gives its text.
    EXPECT_STREQ (MappingRules::textAt (MappingRules::CC, 128), "");
    EXPECT_STREQ (MappingRules::textAt (MappingRules::NOTE, -1), "");
    EXPECT_STREQ (MappingRules::textAt (MappingRules::abletonLiveKnobs, 8), "");
    EXPECT_STREQ (MappingRules::textAt (MappingRules::HuiBtnFuncs0, 115), "");
    EXPECT_STREQ (MappingRules::textAt (MappingRules::abletonLiveFader, 15), "Pan.8");
}
