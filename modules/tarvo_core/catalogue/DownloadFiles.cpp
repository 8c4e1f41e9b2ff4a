/*
 * Names, lists and deletes firmware download files in the system temporary folder. Each name
 * carries the owning process id between the prefix and a dash, and ownerOf reads that id back.
 * ofThisProcess and removeLeftovers filter the same wildcard listing by that owner, and createNew
 * only makes names of this process.
 */
namespace tarvo
{

namespace
{
    juce::File temporaryFolder()
    {
        return juce::File::getSpecialLocation (juce::File::tempDirectory);
    }

    /** The process id in a download file's name; -1 when the name is none of ours. */
    juce::int64 ownerOf (const juce::File& file)
    {
        const auto name = file.getFileName();

        if (! name.startsWith (DownloadFiles::prefix) || ! name.endsWith (DownloadFiles::extension))
            return -1;

        // Example: tarvo-firmware-4242-0a1b2c3d.download gives 4242. An empty id, or one with any
        // non-digit, gives -1, so such a file belongs to no process and is never removed.
        const auto id = name.fromFirstOccurrenceOf (DownloadFiles::prefix, false, false).upToFirstOccurrenceOf ("-", false, false);
        return id.containsOnly ("0123456789") && id.isNotEmpty() ? id.getLargeIntValue() : -1;
    }

    juce::Array<juce::File> allDownloadFiles()
    {
        return temporaryFolder().findChildFiles (juce::File::findFiles, false,
                                                 juce::String (DownloadFiles::prefix) + "*" + DownloadFiles::extension);
    }
}

juce::File DownloadFiles::createNew()
{
    const auto stem = juce::String (prefix) + juce::String (DownloadFiles::thisProcessId()) + "-";

    for (;;)
    {
        // Eight zero-padded hex digits from a random int. A name already taken, or a failed
        // create, makes the loop draw again, so it only returns a file it has just created.
        const auto file = temporaryFolder().getChildFile (stem + juce::String::toHexString (juce::Random::getSystemRandom().nextInt())
                                                               .paddedLeft ('0', 8) + extension);

        if (! file.exists() && file.create().wasOk())
            return file;
    }
}

juce::Array<juce::File> DownloadFiles::ofThisProcess()
{
    juce::Array<juce::File> mine;

    for (const auto& file : allDownloadFiles())
        if (ownerOf (file) == DownloadFiles::thisProcessId())
            mine.add (file);

    return mine;
}

int DownloadFiles::removeLeftovers()
{
    int removed = 0;

    for (const auto& file : allDownloadFiles())
    {
        const auto owner = ownerOf (file);
        // A file of this process is never abandoned. Another process's file goes once that process
        // has ended, or once the file is over a day old, which covers platforms that cannot tell
        // and answer true.
        const auto abandoned = owner >= 0 && owner != DownloadFiles::thisProcessId()
                            && (! processIsRunning (owner)
                                || file.getLastModificationTime() < juce::Time::getCurrentTime() - juce::RelativeTime::days (1));

        if (abandoned && file.deleteFile())
            ++removed;
    }

    return removed;
}

} // namespace tarvo
