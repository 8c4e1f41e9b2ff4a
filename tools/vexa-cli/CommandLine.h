#pragma once

#include <tarvo_core/tarvo_core.h>

namespace vexa::cli
{
    /** Parses the command line, runs the subcommand it names and returns the exit
        status (ExitStatus.h): 0 done (also after --help and --version), 1 failed, 2 a
        bad command line, 3 no MIDI output for ports. */
    int run (int argc, char** argv);

    /** The whole tool in a process, as its main runs it: the sound system kept quiet, the
        framework up, the editor's settings never written, then run(). */
    int runProcess (int argc, char** argv);
}
