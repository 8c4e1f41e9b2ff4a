#pragma once

#include <tarvo_core/tarvo_core.h>

namespace vexa::test
{

/** Tells whether a file was opened or read since the watch began, where the system can
    tell: Linux reports opens and reads (inotify, FileWatchLinux.cpp); Windows reports no
    reads at all (last-access times are off by default), so there canTell() is false and
    nothing is ever seen (FileWatchWindows.cpp). */
class FileWatch
{
public:
    explicit FileWatch (const juce::File& file);
    ~FileWatch();

    /** Whether this system reports opens and reads at all (a watch that could not be set
        up then sees nothing, which the caller's probe shows). */
    static bool canTell();

    /** Whether the file was opened or read since the last look. */
    bool wasTouched() const;

private:
    int handle = -1;

    JUCE_DECLARE_NON_COPYABLE (FileWatch)
};

} // namespace vexa::test
