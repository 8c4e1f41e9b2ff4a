#pragma once

namespace tarvo
{

/** Reading and writing the files a user hands the program, whole or not at all.

    A path from outside may name anything: a named pipe, a device, a directory or a
    socket. Opening a named pipe for reading waits for a writer that may never come and
    /dev/zero never ends, so a path is opened without waiting and read only when it is a
    regular file.

    A write may fail half-way without the framework noticing: on a nearly full disk the
    first part of a write goes through without an error and the rest is lost. So a file
    that replaces another is written beside it, read back and compared, and only then
    swapped in. */
struct WholeFiles
{
    /** Reads at most maxBytes + 1 bytes of a regular file into data, so that the caller
        can tell a file that is too large. Never blocks on the path; false (data empty)
        when the path is not a regular file or cannot be read. */
    static bool readRegularFile (const juce::File& file, juce::MemoryBlock& data, size_t maxBytes);

    /** Whether the path names a regular file (or a link to one), asked without reading
        it or waiting on it. */
    static bool isRegularFile (const juce::File& file);

    /** Replaces the target with these bytes, or leaves it as it was and returns false.
        A target that is there but not a regular file is refused. No temporary file stays
        behind either way. */
    static bool replaceFileWhole (const juce::File& target, const void* data, size_t size);

private:
    /** Puts the complete, checked temporary file in its target's place in one step: the
        target is the old file or the new one at every moment, never neither. The
        platform's (WholeFilesLinux.cpp, WholeFilesWindows.cpp). */
    static bool moveIntoPlace (const juce::TemporaryFile& complete);
};

} // namespace tarvo
