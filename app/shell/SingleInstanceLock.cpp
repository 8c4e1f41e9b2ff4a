#include "shell/SingleInstanceLock.h"

// What every platform shares; taking and dropping the lock, and where the user's own
// folder is, are the platform's (SingleInstanceLockLinux.cpp, SingleInstanceLockWindows.cpp).

juce::File SingleInstanceLock::defaultLockFile()
{
    return perUserFolder().getChildFile ("DorrenZaveVexa.lock");
}

SingleInstanceLock::SingleInstanceLock (juce::File lockFile) : file (std::move (lockFile)) {}

SingleInstanceLock::~SingleInstanceLock()
{
    release();
}
