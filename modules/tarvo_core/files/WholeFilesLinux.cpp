// Reading whole files on Linux (POSIX): open without waiting, decide on the descriptor.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo
{

bool WholeFiles::isRegularFile (const juce::File& file)
{
    struct stat info {};
    return file != juce::File()
        && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
        && S_ISREG (info.st_mode);
}

bool WholeFiles::readRegularFile (const juce::File& file, juce::MemoryBlock& data, size_t maxBytes)
{
    data.reset();

    if (file == juce::File())
        return false;

    // O_NONBLOCK: opening a named pipe returns at once instead of waiting for a writer.
    // What the path is gets decided on the opened descriptor, so that nothing can be
    // swapped in between the check and the read.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

    if (fd < 0)
        return false;

    struct stat info {};
    bool ok = ::fstat (fd, &info) == 0 && S_ISREG (info.st_mode);

    const size_t limit = maxBytes + 1;
    size_t filled = 0;

    if (ok)
    {
        // Most files are their stat size; a file that grows meanwhile is still cut at the limit.
        data.setSize ((size_t) juce::jlimit<juce::int64> (0, (juce::int64) limit, (juce::int64) info.st_size), false);

        for (;;)
        {
            if (filled == data.getSize())
            {
                if (filled >= limit)
                    break;

                data.setSize (juce::jmin (limit, juce::jmax<size_t> (filled * 2, 4096)), false);
            }

            const auto n = ::read (fd, static_cast<char*> (data.getData()) + filled, data.getSize() - filled);

            if (n > 0)
                filled += (size_t) n;
            else if (n == 0)
                break;
            else if (errno != EINTR)
            {
                ok = false;
                break;
            }
        }
    }

    ::close (fd);

    if (! ok)
    {
        data.reset();
        return false;
    }

    data.setSize (filled, false);
    return true;
}

bool WholeFiles::moveIntoPlace (const juce::TemporaryFile& complete)
{
    // rename(2): the target is the old file or the new one, never a part of either.
    return complete.overwriteTargetFileWithTemporary();
}

} // namespace tarvo
