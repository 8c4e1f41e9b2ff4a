/*
 * Makes a folder owner-only: chmod to 0700 leaves read, write and search to its owner alone.
 */
#include <sys/stat.h>

namespace tarvo
{

void ProgramFolders::makePrivate (const juce::File& folder)
{
    ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
}

} // namespace tarvo
