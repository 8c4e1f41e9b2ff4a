#pragma once

#include "shell/SingleInstanceLock.h"

/** What a launch does about the user's editor that may run already.

    The launch runs the editor when it gets the lock, and also when no lock can be made
    at all (an unknown state is no reason to leave the user without an editor).
    Otherwise it hands its command line to the running editor. That editor may be on its
    way out (it lets go of the lock as it starts to leave): the launch waits a moment
    after handing over, and takes the lock if it comes free. While the running editor
    does not answer yet (it is starting, or just went), the launch keeps trying for a
    while before it gives up. */
struct LaunchHandover
{
    /** Sends the command line to the running editor; true when it got there. */
    using Notify = std::function<bool()>;

    int patienceMs = 5000;   ///< how long to keep trying to reach a running editor
    int graceMs    = 500;    ///< how long to watch the lock after handing over
    int pollMs     = 10;

    /** True when this launch is to run the editor (the lock is then held, if it can be). */
    bool shouldRunEditor (SingleInstanceLock& lock, const Notify& notifyRunningEditor) const;
};
