#include "shell/RunningInstance.h"
#include "shell/SingleInstanceLock.h"

juce::String RunningInstanceListener::defaultPipeName()
{
    // A Windows pipe lives in the machine's one pipe namespace (\\.\pipe\), under a name
    // without backslashes: the name carries a digest of the user's own folder beside the
    // lock, which differs between users (and between the tests' machines). File names
    // are compared without case on Windows, so the digest is too.
    const auto folder = SingleInstanceLock::perUserFolder().getFullPathName().toLowerCase();
    return "DorrenZaveVexa-" + juce::String::toHexString (folder.hashCode64());
}
