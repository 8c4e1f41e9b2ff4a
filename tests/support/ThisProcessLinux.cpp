#include "TestSupport.h"

#include <fstream>
#include <unistd.h>

namespace vexa::test
{

juce::int64 residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (! (statm >> pages >> resident))
        return 0;
    return (juce::int64) resident * ::sysconf (_SC_PAGESIZE);
}

juce::int64 thisProcessId()
{
    return (juce::int64) ::getpid();
}

juce::File thisProgramFile()
{
    // The framework's own answer starts from the name the program was started by, which
    // is relative to a working folder that may have changed since.
    return juce::File ("/proc/self/exe").getLinkedTarget();
}

} // namespace vexa::test
