namespace tarvo
{

juce::int64 DownloadFiles::thisProcessId()
{
    return (juce::int64) ::GetCurrentProcessId();
}

bool DownloadFiles::processIsRunning (juce::int64 processId)
{
    if (processId <= 0 || processId > (juce::int64) std::numeric_limits<DWORD>::max())
        return false;

    const auto process = ::OpenProcess (PROCESS_QUERY_LIMITED_INFORMATION, FALSE, (DWORD) processId);

    if (process == nullptr)
    {
        // Access denied: it runs, but is another user's (or the system's).
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    }

    // A process that ended lives on as an object while somebody holds a handle to it.
    DWORD exitCode = 0;
    const auto running = ::GetExitCodeProcess (process, &exitCode) && exitCode == STILL_ACTIVE;
    ::CloseHandle (process);
    return running;
}

} // namespace tarvo
