/*
 * Watches the file for opens and reads through a non-blocking inotify queue. wasTouched drains the
 * pending events and returns false at once when none are queued.
 */
#include "FileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace vexa::test
{

FileWatch::FileWatch (const juce::File& file)
{
    handle = ::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC);

    if (handle >= 0)
        ::inotify_add_watch (handle, file.getFullPathName().toRawUTF8(), IN_OPEN | IN_ACCESS);
}

FileWatch::~FileWatch()
{
    if (handle >= 0)
        ::close (handle);
}

bool FileWatch::canTell()
{
    return true;
}

bool FileWatch::wasTouched() const
{
    char events[4096];
    return handle >= 0 && ::read (handle, events, sizeof (events)) > 0;
}

} // namespace vexa::test
