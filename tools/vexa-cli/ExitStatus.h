#pragma once

namespace vexa::cli
{
    /** The exit statuses of every subcommand, as --help and the manual page list them.
        diff answers as diff(1) does: 0 the same, 1 different, 2 trouble. */
    enum ExitStatus
    {
        success = 0,
        failure = 1,
        badCommandLine = 2,
        /** ports: the system offers no MIDI output (no device, or no MIDI sequencer). */
        noMidiOutputs = 3
    };
}
