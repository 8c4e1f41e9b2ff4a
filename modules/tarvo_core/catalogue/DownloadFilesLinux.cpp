#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace tarvo
{

juce::int64 DownloadFiles::thisProcessId()
{
    return (juce::int64) ::getpid();
}

bool DownloadFiles::processIsRunning (juce::int64 processId)
{
    if (processId <= 0 || processId > std::numeric_limits<pid_t>::max())
        return false;

    // Signal 0 only asks whether the process exists; EPERM: it does, but is another user's.
    return ::kill ((pid_t) processId, 0) == 0 || errno == EPERM;
}

} // namespace tarvo
