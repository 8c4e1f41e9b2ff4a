#pragma once

namespace vexa::cli
{
    /** The exit statuses of every subcommand. */
    enum ExitStatus
    {
        success = 0,
        failure = 1,
        badCommandLine = 2
    };
}
