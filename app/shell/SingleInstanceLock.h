#pragma once

#include <juce_core/juce_core.h>

/** One editor per user: a lock file in a place of the user's own.

    The framework's own lock lives in the shared /var/tmp under one name for everybody.
    A lock file there that belongs to another user cannot be opened, and the framework
    then lets every launch through. This lock lives in the user's runtime folder
    ($XDG_RUNTIME_DIR) or, without one, in the program's folder in the user's home, so
    that users never meet. It is an flock(): the kernel drops it with the process, even
    one that crashed, and a second descriptor in the same process does not share it.

    On Windows the lock file lies in the program's folder of the user's local application
    data, opened with no sharing allowed: nobody else, this process included, opens it
    while it is open, and the system closes it with the process, even one that crashed.
    (SingleInstanceLockLinux.cpp, SingleInstanceLockWindows.cpp) */
class SingleInstanceLock
{
public:
    enum class Outcome
    {
        acquired,                 ///< this launch runs the editor
        heldByAnotherInstance,    ///< the user's editor runs already
        unavailable               ///< no lock could be made: nobody is known to hold one
    };

    explicit SingleInstanceLock (juce::File lockFile = defaultLockFile());
    ~SingleInstanceLock();

    /** Never waits. Taking it again while held is a no-op. */
    Outcome tryAcquire();

    /** Lets the next launch in; safe to call when not held. */
    void release();

    bool isHeld() const noexcept   { return held != notHeld; }

    /** The user's own folder for the lock and the single-instance pipe: the tests' runtime
        folder where they set one; on Linux $XDG_RUNTIME_DIR when it is a folder of this
        user that nobody else may enter, else ~/Tarvo/DRN; on Windows the program's folder
        in the user's local application data (%LOCALAPPDATA%\Tarvo\DRN). */
    static juce::File perUserFolder();
    static juce::File defaultLockFile();

private:
    static constexpr juce::pointer_sized_int notHeld = -1;

    juce::File file;
    juce::pointer_sized_int held = notHeld;   // the open file: a descriptor, or a HANDLE

    JUCE_DECLARE_NON_COPYABLE (SingleInstanceLock)
};
