#pragma once

#include <tarvo_core/tarvo_core.h>

namespace vexa::cli
{
    /** Parses the command line, runs the subcommand it names and returns the exit
        status (ExitStatus.h): 0 done (also after --help and --version), 1 failed, 2 a
        bad command line, 3 no MIDI output for ports. */
    int run (int argc, char** argv);
}
