#pragma once

namespace vexa::cli
{
    /** Standard output passes bytes through unchanged while it lives, then it is put back
        as it was.

        On Windows the C runtime opens standard output in text mode, which writes every
        0A as 0D 0A: a MIDI stream or a MIDI file written there would gain a byte for each
        0A it holds. The tool's text output keeps the platform's line ends (CR LF on
        Windows, LF on Linux); only the commands that write bytes there hold this object
        for the write. On Linux there is no text mode and it does nothing.
        (BinaryStandardOutputLinux.cpp, BinaryStandardOutputWindows.cpp) */
    class BinaryStandardOutput
    {
    public:
        BinaryStandardOutput();
        ~BinaryStandardOutput();

        BinaryStandardOutput (const BinaryStandardOutput&) = delete;
        BinaryStandardOutput& operator= (const BinaryStandardOutput&) = delete;

    private:
        int previousMode = -1;   // Windows: the mode to put back; -1: nothing to put back
    };
}
