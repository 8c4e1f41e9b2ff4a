#include "shell/SingleInstanceLock.h"

#include <tarvo_core/tarvo_core.h>

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
 #define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

juce::File SingleInstanceLock::perUserFolder()
{
    const auto folders = tarvo::ProgramFolders::current();

    if (folders.runtime != juce::File())
        return folders.runtime;

    // The local (not roaming) application data: a lock belongs to this machine.
    return juce::File::getSpecialLocation (juce::File::windowsLocalAppData)
               .getChildFile (tarvo::ProgramFolders::settingsFolderName);
}

SingleInstanceLock::Outcome SingleInstanceLock::tryAcquire()
{
    if (isHeld())
        return Outcome::acquired;

    file.getParentDirectory().createDirectory();

    // No sharing: while this handle is open, every other open of the file fails with a
    // sharing violation, in this process too. FILE_FLAG_OPEN_REPARSE_POINT: a link put
    // under the name is opened itself, not followed, and refused below. The handle is
    // not inherited by the programs this one starts.
    const auto handle = ::CreateFileW (file.getFullPathName().toWideCharPointer(),
                                       GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);

    if (handle == INVALID_HANDLE_VALUE)
    {
        // Only an open file counts as held; anything else (no folder, no right) does not.
        const auto error = ::GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
                   ? Outcome::heldByAnotherInstance
                   : Outcome::unavailable;
    }

    BY_HANDLE_FILE_INFORMATION info {};

    if (::GetFileType (handle) != FILE_TYPE_DISK
         || ! ::GetFileInformationByHandle (handle, &info)
         || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0)
    {
        ::CloseHandle (handle);
        return Outcome::unavailable;
    }

    held = (juce::pointer_sized_int) handle;
    return Outcome::acquired;
}

void SingleInstanceLock::release()
{
    if (held == notHeld)
        return;

    // Closing lets the next launch open it; the file stays.
    ::CloseHandle ((HANDLE) held);
    held = notHeld;
}
