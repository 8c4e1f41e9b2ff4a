// The lock and the hand-over pipe on Windows: the lock refuses what is no plain file, and
// each user's folder has a pipe of its own, under a name that Windows takes (what goes
// through the pipe: RunningInstanceTests.cpp).
#include <gtest/gtest.h>

#include "ModelSupport.h"
#include "shell/RunningInstance.h"
#include "shell/SingleInstanceLock.h"
#include "TestSupport.h"

using Outcome = SingleInstanceLock::Outcome;
using vexa::test::ScopedProgramFolders;
using vexa::test::TemporaryFolder;

TEST (SingleInstanceLockWindows, ALockThatCannotBeMadeIsNotHeldBySomebodyElse)
{
    TemporaryFolder folder;
    ASSERT_TRUE (folder.file ("plain").replaceWithText ("x"));
    ASSERT_TRUE (folder.file ("folder.lock").createDirectory());

    // Under a file (no folder can be made) and on a folder.
    for (const auto* name : { "plain/DorrenZaveVexa.lock", "folder.lock" })
    {
        SingleInstanceLock lock (folder.file (name));
        EXPECT_EQ (lock.tryAcquire(), Outcome::unavailable) << name;
        EXPECT_FALSE (lock.isHeld()) << name;
    }
}

TEST (SingleInstanceLockWindows, EachUsersFolderHasAPipeOfItsOwn)
{
    ScopedProgramFolders machine;
    auto folders = machine.get();
    const auto pipeOfFolder = [&] (const juce::File& runtime)
    {
        folders.runtime = runtime;
        tarvo::ProgramFolders::setOverride (folders);
        return RunningInstanceListener::defaultPipeName();
    };

    TemporaryFolder users;
    const auto alice = pipeOfFolder (users.file ("alice"));
    const auto bob = pipeOfFolder (users.file ("bob"));
    const auto aliceAgain = pipeOfFolder (juce::File (users.file ("alice").getFullPathName().toUpperCase()));

    EXPECT_NE (alice, bob);
    EXPECT_EQ (alice, aliceAgain) << "Windows compares file names without case";

    // A pipe name is whatever follows \\.\pipe\, without a backslash, at most 256 letters.
    EXPECT_FALSE (alice.containsChar ('\\')) << alice;
    EXPECT_LE (alice.length(), 200) << alice;
}
