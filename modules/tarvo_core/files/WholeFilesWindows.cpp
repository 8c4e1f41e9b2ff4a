// Reading whole files on Windows: the wide-character calls, so that every letter of a
// path reaches the file system (the narrow ones go through a code page), and the
// decision what a path is taken on the opened handle, as on Linux.

namespace tarvo
{

namespace
{
    struct ScopedHandle
    {
        explicit ScopedHandle (HANDLE h) : handle (h) {}
        ~ScopedHandle()   { if (isValid()) ::CloseHandle (handle); }
        bool isValid() const noexcept   { return handle != INVALID_HANDLE_VALUE; }

        HANDLE handle;
        JUCE_DECLARE_NON_COPYABLE (ScopedHandle)
    };

    /** Opens a path for reading without waiting: a busy named pipe fails at once, and a
        directory does not open without backup semantics. Others may go on reading,
        writing and renaming the file meanwhile, as they may on Linux. */
    HANDLE openWithoutWaiting (const juce::File& file, DWORD access)
    {
        return ::CreateFileW (file.getFullPathName().toWideCharPointer(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    /** A file on a disk, not a directory, a console, a device (NUL, COM1) or a pipe. */
    bool isRegular (HANDLE handle)
    {
        BY_HANDLE_FILE_INFORMATION info {};
        return ::GetFileType (handle) == FILE_TYPE_DISK
            && ::GetFileInformationByHandle (handle, &info)
            && (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
    }
}

bool WholeFiles::isRegularFile (const juce::File& file)
{
    if (file == juce::File())
        return false;

    // No access asked for: only the file's attributes are read, never its bytes.
    const ScopedHandle opened (openWithoutWaiting (file, 0));
    return opened.isValid() && isRegular (opened.handle);
}

bool WholeFiles::readRegularFile (const juce::File& file, juce::MemoryBlock& data, size_t maxBytes)
{
    data.reset();

    if (file == juce::File())
        return false;

    const ScopedHandle opened (openWithoutWaiting (file, GENERIC_READ));

    if (! opened.isValid() || ! isRegular (opened.handle))
        return false;

    LARGE_INTEGER fileSize {};
    const size_t limit = maxBytes + 1;
    size_t filled = 0;

    // Most files are their stated size; a file that grows meanwhile is still cut at the limit.
    if (! ::GetFileSizeEx (opened.handle, &fileSize))
        return false;

    data.setSize ((size_t) juce::jlimit<juce::int64> (0, (juce::int64) limit, (juce::int64) fileSize.QuadPart), false);

    for (;;)
    {
        if (filled == data.getSize())
        {
            if (filled >= limit)
                break;

            data.setSize (juce::jmin (limit, juce::jmax<size_t> (filled * 2, 4096)), false);
        }

        const auto wanted = (DWORD) juce::jmin<size_t> (data.getSize() - filled, 1u << 30);
        DWORD got = 0;

        if (! ::ReadFile (opened.handle, static_cast<char*> (data.getData()) + filled, wanted, &got, nullptr))
        {
            data.reset();
            return false;
        }

        if (got == 0)
            break;

        filled += got;
    }

    data.setSize (filled, false);
    return true;
}

bool WholeFiles::moveIntoPlace (const juce::TemporaryFile& complete)
{
    const auto source = complete.getFile().getFullPathName();
    const auto target = complete.getTargetFile().getFullPathName();

    // One rename that replaces the target, returning only once it is on the disk; the old
    // file is never deleted first. A virus scanner or an indexer that has the target open
    // for a moment makes the rename fail with a sharing violation: a few tries, as the
    // framework makes for its own replacements.
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        if (::MoveFileExW (source.toWideCharPointer(), target.toWideCharPointer(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;

        const auto error = ::GetLastError();

        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION)
            return false;

        juce::Thread::sleep (100);
    }

    return false;
}

} // namespace tarvo
