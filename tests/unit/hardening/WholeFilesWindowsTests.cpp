// Whole files on Windows: paths with any letters, and a replacement that takes the old
// file's place only when it can, never deleting it first.
#include <gtest/gtest.h>

#include "TestSupport.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
 #define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

using vexa::test::TemporaryFolder;
using vexa::test::utf8;

namespace
{
    juce::MemoryBlock bytesOf (const char* text)   { return juce::MemoryBlock (text, std::strlen (text)); }


    bool holdsOnly (const juce::File& folder, const juce::String& name)
    {
        const auto children = folder.findChildFiles (juce::File::findFilesAndDirectories, false);
        return children.size() == 1 && children[0].getFileName() == name;
    }
}

TEST (WholeFilesWindows, NamesWithAnyLettersAreWrittenAndReadWhole)
{
    TemporaryFolder folder;

    for (const auto* name : { "caf\xc3\xa9 \xc3\xbc.vexa", "\xe6\x97\xa5\xe6\x9c\xac.vexa", "with spaces.vexa" })
    {
        const auto file = folder.file (utf8 (name));
        const auto content = bytesOf ("\x0a\x0d\x00\x1a binary, not text");   // no translation of line ends
        ASSERT_TRUE (tarvo::WholeFiles::replaceFileWhole (file, content.getData(), content.getSize())) << name;

        juce::MemoryBlock read;
        ASSERT_TRUE (tarvo::WholeFiles::readRegularFile (file, read, 1000)) << name;
        EXPECT_EQ (read, content) << name;
        EXPECT_TRUE (tarvo::WholeFiles::isRegularFile (file)) << name;
        ASSERT_TRUE (file.deleteFile());
    }
}

TEST (WholeFilesWindows, AReplacementThatCannotTakeThePlaceKeepsTheOldFile)
{
    TemporaryFolder folder;
    const auto target = folder.file ("map.vexa");
    const auto before = bytesOf ("the map as it was");
    ASSERT_TRUE (target.replaceWithData (before.getData(), before.getSize()));

    {
        // Another program has it open without letting it be renamed or deleted.
        const auto other = ::CreateFileW (target.getFullPathName().toWideCharPointer(), GENERIC_READ,
                                          FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE (other, INVALID_HANDLE_VALUE);

        const auto after = bytesOf ("the new map");
        EXPECT_FALSE (tarvo::WholeFiles::replaceFileWhole (target, after.getData(), after.getSize()));
        ::CloseHandle (other);
    }

    juce::MemoryBlock read;
    ASSERT_TRUE (tarvo::WholeFiles::readRegularFile (target, read, 1000));
    EXPECT_EQ (read, before);
    EXPECT_TRUE (holdsOnly (folder.get(), "map.vexa")) << "no temporary file stays behind";

    // Once it is free, the new file takes its place.
    const auto after = bytesOf ("the new map");
    ASSERT_TRUE (tarvo::WholeFiles::replaceFileWhole (target, after.getData(), after.getSize()));
    ASSERT_TRUE (tarvo::WholeFiles::readRegularFile (target, read, 1000));
    EXPECT_EQ (read, after);
    EXPECT_TRUE (holdsOnly (folder.get(), "map.vexa"));
}

TEST (WholeFilesWindows, OnlyRegularFilesAreRead)
{
    TemporaryFolder folder;
    ASSERT_TRUE (folder.file ("folder.vexa").createDirectory());

    // A folder, the null device (by its device path and by its old name, which means the
    // device in every folder), and a pipe nobody serves: refused at once.
    const juce::File paths[] = { folder.file ("folder.vexa"), juce::File ("\\\\.\\NUL"), folder.file ("NUL"),
                                 juce::File ("\\\\.\\pipe\\vexa-test-nobody") };

    for (const auto& file : paths)
    {
        juce::MemoryBlock read;
        EXPECT_FALSE (tarvo::WholeFiles::readRegularFile (file, read, 1000)) << file.getFullPathName();
        EXPECT_FALSE (tarvo::WholeFiles::isRegularFile (file)) << file.getFullPathName();
        EXPECT_EQ (read.getSize(), 0u) << file.getFullPathName();
    }

    const auto data = bytesOf ("0123456789");
    EXPECT_FALSE (tarvo::WholeFiles::replaceFileWhole (folder.file ("folder.vexa"), data.getData(), data.getSize()));
    EXPECT_TRUE (folder.file ("folder.vexa").isDirectory());
}
