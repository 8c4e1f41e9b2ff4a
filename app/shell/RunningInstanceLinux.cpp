#include "shell/RunningInstance.h"
#include "shell/SingleInstanceLock.h"

juce::String RunningInstanceListener::defaultPipeName()
{
    // An absolute name: the framework makes the pipe's two FIFOs there and not in /tmp.
    return SingleInstanceLock::perUserFolder().getChildFile ("DorrenZaveVexa.pipe").getFullPathName();
}
