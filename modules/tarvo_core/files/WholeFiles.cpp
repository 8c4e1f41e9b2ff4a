// Reading and writing whole files: what every platform shares. How a path is opened
// without waiting, and how the finished file takes the target's place, is the
// platform's (WholeFilesLinux.cpp, WholeFilesWindows.cpp).

namespace tarvo
{

bool WholeFiles::replaceFileWhole (const juce::File& target, const void* data, size_t size)
{
    // Renaming over a directory, a pipe or a device would either fail late or destroy it.
    if (target.exists() && ! isRegularFile (target))
        return false;

    const juce::TemporaryFile temporary (target);   // deleted again when it goes

    {
        juce::FileOutputStream out (temporary.getFile());

        if (! out.openedOk() || ! out.write (data, size))
            return false;

        out.flush();   // and waits for the disk

        if (out.getStatus().failed())
            return false;
    }

    // The framework takes a short write for success: only what can be read back counts.
    juce::MemoryBlock onDisk;

    if (! readRegularFile (temporary.getFile(), onDisk, size)
         || onDisk.getSize() != size
         || (size > 0 && std::memcmp (onDisk.getData(), data, size) != 0))
        return false;

    return moveIntoPlace (temporary);
}

} // namespace tarvo
