// One editor per user: the lock, and what a launch does when the lock is taken, free,
// coming free, or cannot be made at all. Where the lock lives and what it refuses are
// the platform's (SingleInstanceLockLinuxTests.cpp, SingleInstanceLockWindowsTests.cpp).
#include <gtest/gtest.h>

#include "shell/LaunchHandover.h"
#include "shell/SingleInstanceLock.h"
#include "TestSupport.h"

using Outcome = SingleInstanceLock::Outcome;
using vexa::test::TemporaryFolder;

TEST (SingleInstanceLock, OneHolderAtATime)
{
    TemporaryFolder folder;
    const auto file = folder.file ("run/DorrenZaveVexa.lock");   // the folder is made when missing

    SingleInstanceLock first (file), second (file);
    EXPECT_EQ (first.tryAcquire(), Outcome::acquired);
    EXPECT_EQ (first.tryAcquire(), Outcome::acquired);
    EXPECT_EQ (second.tryAcquire(), Outcome::heldByAnotherInstance);

    first.release();
    EXPECT_EQ (second.tryAcquire(), Outcome::acquired);
    EXPECT_TRUE (second.isHeld());
    EXPECT_FALSE (first.isHeld());
}

TEST (LaunchHandover, RunsTheEditorOnlyWhenNoOtherOneStays)
{
    TemporaryFolder folder;
    const auto file = folder.file ("DorrenZaveVexa.lock");

    // The running editor is another holder of the lock; what it does when the launch
    // knocks is the case.
    enum class Running { none, stays, leavesOnHandover, leavesBeforeListening, hangs };

    const struct { const char* name; Running running; bool runsEditor; int expectedNotifications; } cases[] = {
        { "no editor runs",                             Running::none,                  true,  0 },
        { "an editor runs and stays",                   Running::stays,                 false, 1 },
        { "the editor leaves as the launch comes",      Running::leavesOnHandover,      true,  1 },
        { "the editor does not listen, then leaves",    Running::leavesBeforeListening, true,  3 },
        { "the editor holds the lock and never listens", Running::hangs,                false, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SingleInstanceLock running (file), launch (file);

        if (c.running != Running::none)
            ASSERT_EQ (running.tryAcquire(), Outcome::acquired);

        int notifications = 0;
        const auto notify = [&]
        {
            ++notifications;

            switch (c.running)
            {
                case Running::stays:                 return true;
                case Running::leavesOnHandover:      running.release(); return true;
                case Running::leavesBeforeListening: if (notifications == 3) running.release(); return false;
                case Running::hangs:
                case Running::none:                  return false;
            }

            return false;
        };

        LaunchHandover handover;
        handover.patienceMs = 300;
        handover.graceMs = 100;

        EXPECT_EQ (handover.shouldRunEditor (launch, notify), c.runsEditor);
        EXPECT_EQ (launch.isHeld(), c.runsEditor);

        if (c.expectedNotifications >= 0)
            EXPECT_EQ (notifications, c.expectedNotifications);
        else
            EXPECT_GT (notifications, 1) << "the launch gave up at once";
    }

    // No lock can be made: the editor runs.
    TemporaryFolder other;
    ASSERT_TRUE (other.file ("plain").replaceWithText ("x"));
    SingleInstanceLock unavailable (other.file ("plain/lock"));
    EXPECT_TRUE (LaunchHandover().shouldRunEditor (unavailable, [] { ADD_FAILURE() << "nobody to notify"; return false; }));
}
