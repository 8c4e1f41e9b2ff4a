#pragma once

namespace tarvo
{

/** The files firmware downloads go into.

    Each download gets a file of its own in the system's temporary folder, named
    "tarvo-firmware-PID-XXXXXXXX.download" after the process that downloads. The owner
    removes it however the download ends; a run that was killed in the middle cannot, so
    the next start removes the files of processes that no longer run (and never those of
    a program still running beside it, such as vexa-cli next to the editor).
*/
namespace DownloadFiles
{
    inline constexpr const char* prefix = "tarvo-firmware-";
    inline constexpr const char* extension = ".download";

    /** A new, empty download file of this process. */
    juce::File createNew();

    /** This process's download files still on disk. */
    juce::Array<juce::File> ofThisProcess();

    /** Deletes the download files of processes that no longer run; returns how many. */
    int removeLeftovers();

    /** Whether a process with this id runs now. Where that cannot be told it answers
        true, and only files untouched for a day are taken for leftovers. The
        platform's, as is the next (DownloadFilesLinux.cpp, DownloadFilesWindows.cpp). */
    bool processIsRunning (juce::int64 processId);

    /** The id of this process, which its download files' names carry. */
    juce::int64 thisProcessId();
}

/** A download file that is deleted when this object ends. */
class ScopedDownloadFile
{
public:
    ScopedDownloadFile() : file (DownloadFiles::createNew()) {}
    ~ScopedDownloadFile() { file.deleteFile(); }

    const juce::File& getFile() const noexcept { return file; }

private:
    juce::File file;
    JUCE_DECLARE_NON_COPYABLE (ScopedDownloadFile)
};

} // namespace tarvo
