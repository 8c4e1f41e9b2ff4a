/*
 * Reads the test process's working set, id and executable path through the Win32 API; each returns
 * 0 or an empty File on failure.
 */
#include "TestSupport.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
 #define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <psapi.h>

namespace vexa::test
{

juce::int64 residentBytes()
{
    PROCESS_MEMORY_COUNTERS counters {};
    counters.cb = sizeof (counters);

    if (! GetProcessMemoryInfo (GetCurrentProcess(), &counters, sizeof (counters)))
        return 0;

    return (juce::int64) counters.WorkingSetSize;
}

juce::int64 thisProcessId()
{
    return (juce::int64) GetCurrentProcessId();
}

juce::File thisProgramFile()
{
    wchar_t path[32768];
    // GetModuleFileNameW returns the full buffer size when it truncates, so a length of 32768
    // counts as failure and gives an empty File.
    const auto length = GetModuleFileNameW (nullptr, path, 32768);
    return length > 0 && length < 32768 ? juce::File (juce::String (path, (size_t) length)) : juce::File();
}

} // namespace vexa::test
