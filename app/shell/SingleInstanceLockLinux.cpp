#include "shell/SingleInstanceLock.h"

#include <tarvo_core/tarvo_core.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    bool isPrivateFolderOfThisUser (const juce::String& path)
    {
        struct stat info {};
        return juce::File::isAbsolutePath (path)
            && ::stat (path.toRawUTF8(), &info) == 0
            && S_ISDIR (info.st_mode)
            && info.st_uid == ::getuid()
            && (info.st_mode & 0077) == 0;
    }
}

juce::File SingleInstanceLock::perUserFolder()
{
    const auto folders = tarvo::ProgramFolders::current();

    if (folders.runtime != juce::File())
        return folders.runtime;

    const auto runtime = juce::SystemStats::getEnvironmentVariable ("XDG_RUNTIME_DIR", {});

    if (isPrivateFolderOfThisUser (runtime))
        return juce::File (runtime);

    return folders.userSettings;
}

SingleInstanceLock::Outcome SingleInstanceLock::tryAcquire()
{
    if (isHeld())
        return Outcome::acquired;

    file.getParentDirectory().createDirectory();

    // O_NOFOLLOW and the regular-file check: whatever else sits under the name is no lock.
    // O_NONBLOCK: a named pipe under the name must not hold the launch up.
    const int fd = ::open (file.getFullPathName().toRawUTF8(),
                           O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);

    if (fd < 0)
        return Outcome::unavailable;

    struct stat info {};

    if (::fstat (fd, &info) != 0 || ! S_ISREG (info.st_mode))
    {
        ::close (fd);
        return Outcome::unavailable;
    }

    int result;
    do { result = ::flock (fd, LOCK_EX | LOCK_NB); } while (result != 0 && errno == EINTR);

    if (result == 0)
    {
        held = fd;
        return Outcome::acquired;
    }

    const auto error = errno;
    ::close (fd);

    // Only a lock that somebody holds counts as held; a file system without locks does not.
    return error == EWOULDBLOCK ? Outcome::heldByAnotherInstance : Outcome::unavailable;
}

void SingleInstanceLock::release()
{
    if (held == notHeld)
        return;

    // Closing drops the lock; the file stays for the next launch to lock again.
    ::close ((int) held);
    held = notHeld;
}
