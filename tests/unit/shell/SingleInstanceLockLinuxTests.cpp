// The lock on Linux: in the user's private runtime folder, and never on whatever else sits
// under its name.
#include <gtest/gtest.h>

#include "ModelSupport.h"
#include "shell/SingleInstanceLock.h"
#include "TestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

using Outcome = SingleInstanceLock::Outcome;
using vexa::test::ScopedProgramFolders;
using vexa::test::TemporaryFolder;

namespace
{
    /** Sets an environment variable for the object's life. */
    struct ScopedEnvironment
    {
        ScopedEnvironment (const char* nameToSet, const juce::String& value) : name (nameToSet)
        {
            if (const char* old = std::getenv (name))
                previous = juce::String (old);
            value.isEmpty() ? ::unsetenv (name) : ::setenv (name, value.toRawUTF8(), 1);
        }

        ~ScopedEnvironment()
        {
            previous.has_value() ? ::setenv (name, previous->toRawUTF8(), 1) : ::unsetenv (name);
        }

        const char* name;
        std::optional<juce::String> previous;
    };
}

TEST (SingleInstanceLock, ALockThatCannotBeMadeIsNotHeldBySomebodyElse)
{
    TemporaryFolder folder;
    ASSERT_TRUE (folder.file ("plain").replaceWithText ("x"));
    ASSERT_EQ (::mkfifo (folder.file ("pipe.lock").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (folder.file ("elsewhere").replaceWithText ("x"));
    ASSERT_TRUE (folder.file ("elsewhere").createSymbolicLink (folder.file ("link.lock"), true));
    ASSERT_TRUE (folder.file ("folder.lock").createDirectory());

    // Under a file (no folder can be made), a named pipe (must not block), a link, a folder.
    for (const auto* name : { "plain/DorrenZaveVexa.lock", "pipe.lock", "link.lock", "folder.lock" })
    {
        SingleInstanceLock lock (folder.file (name));
        EXPECT_EQ (lock.tryAcquire(), Outcome::unavailable) << name;
        EXPECT_FALSE (lock.isHeld()) << name;
    }
}

TEST (SingleInstanceLock, LivesInTheUsersOwnFolder)
{
    TemporaryFolder folder;
    const auto home = folder.file ("home");
    ASSERT_TRUE (home.createDirectory());
    const auto inHome = home.getChildFile ("Tarvo/DRN");

    // The desktop's runtime folder is looked for only where no runtime folder is given, as
    // on the platform: this user's settings folder is the fallback.
    ScopedProgramFolders machine;
    auto folders = machine.get();
    folders.runtime = juce::File();
    folders.userSettings = inHome;
    tarvo::ProgramFolders::setOverride (folders);

    const auto runtime = [&] (const char* name, mode_t mode, uid_t owner)
    {
        const auto dir = folder.file (name);
        dir.createDirectory();
        ::chmod (dir.getFullPathName().toRawUTF8(), mode);
        [[maybe_unused]] const auto changed = ::chown (dir.getFullPathName().toRawUTF8(), owner, (gid_t) -1);
        return dir;
    };

    const auto own = runtime ("own", 0700, ::getuid());
    const struct { const char* name; juce::String xdgRuntimeDir; juce::File expected; } cases[] = {
        { "no runtime folder",             {},                                          inHome },
        { "the user's private folder",     own.getFullPathName(),                       own },
        { "a folder others may enter",     runtime ("open", 0755, ::getuid()).getFullPathName(), inHome },
        { "a relative path",               "run",                                       inHome },
        { "a folder that is not there",    folder.file ("missing").getFullPathName(),  inHome },
    };

    for (const auto& c : cases)
    {
        const ScopedEnvironment variable ("XDG_RUNTIME_DIR", c.xdgRuntimeDir);
        EXPECT_EQ (SingleInstanceLock::perUserFolder(), c.expected) << c.name;
        EXPECT_EQ (SingleInstanceLock::defaultLockFile().getParentDirectory(), c.expected) << c.name;
    }

    // Another user's folder (only root can make one here).
    if (::getuid() == 0)
    {
        const ScopedEnvironment variable ("XDG_RUNTIME_DIR", runtime ("theirs", 0700, 65534).getFullPathName());
        EXPECT_EQ (SingleInstanceLock::perUserFolder(), inHome);
    }
}
