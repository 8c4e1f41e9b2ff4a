// Saving a mapping over a file the user already has must never cost that file: when the
// new one cannot be written whole, the old one stays byte for byte as it was and the
// result is "Failed to write mapping file".
//
// The faults are real ones. A small file system (tmpfs) is mounted over a test folder and
// then remounted read-only or filled up. The tests run as root here, and root ignores
// permission bits, so a read-only mount is the only way a folder really refuses root.
// The mounts live in a mount namespace of the test's own thread: nobody else sees them,
// they are unmounted when the test ends, and the kernel drops them with the process even
// if it crashes. Without the rights to do this (an ordinary user) the tests are skipped.

#include <gtest/gtest.h>

#include "ModelSupport.h"

#if JUCE_LINUX
 #include <fcntl.h>
 #include <sched.h>
 #include <sys/mount.h>
 #include <unistd.h>
 #include <cerrno>
 #include <cstring>
#endif

using vexa::test::FreshModel;

namespace
{
    juce::MemoryBlock contentOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return block;
    }

    juce::StringArray namesIn (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());
        names.sort (false);
        return names;
    }

   #if JUCE_LINUX
    /** Small file systems mounted for one test, in a mount namespace of the calling thread
        (the message thread, which is where the program saves). Everything is unmounted
        and the thread returns to its namespace when the object goes. */
    class ScopedTestMounts
    {
    public:
        ScopedTestMounts()
        {
            if (geteuid() != 0)
            {
                problem = "mounting needs root";
                return;
            }

            original = open ("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);

            if (original < 0 || unshare (CLONE_NEWNS) != 0)
            {
                problem = juce::String ("no mount namespace of our own: ") + juce::String (std::strerror (errno));
                leave();
                return;
            }

            // Nothing mounted here may reach the namespace we came from.
            if (mount ("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            {
                problem = juce::String ("cannot make the mounts private: ") + juce::String (std::strerror (errno));
                leave();
                return;
            }

            entered = true;
        }

        ~ScopedTestMounts()
        {
            for (int i = mounted.size(); --i >= 0;)
                umount2 (mounted[i].toRawUTF8(), MNT_DETACH);

            leave();
        }

        bool isAvailable() const noexcept              { return entered; }
        const juce::String& whyNot() const noexcept    { return problem; }
        /** The last failure came from missing rights, not from the test. */
        bool wasRefused() const noexcept               { return refused; }

        /** A tmpfs of this size over the folder. */
        bool mountSmallDisk (const juce::File& folder, int kilobytes)
        {
            const auto options = "size=" + juce::String (kilobytes) + "k,mode=0755";

            if (mount ("vexa-test", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, options.toRawUTF8()) != 0)
                return report ("mount");

            mounted.add (folder.getFullPathName());
            return true;
        }

        bool makeReadOnly (const juce::File& folder)
        {
            return mount (nullptr, folder.getFullPathName().toRawUTF8(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0
                || report ("remount read-only");
        }

    private:
        bool report (const char* what)
        {
            refused = errno == EPERM || errno == EACCES;
            problem = juce::String (what) + ": " + juce::String (std::strerror (errno));
            return false;
        }

        void leave()
        {
            if (original >= 0)
            {
                setns (original, CLONE_NEWNS);
                close (original);
                original = -1;
            }
        }

        int original = -1;
        bool entered = false, refused = false;
        juce::String problem;
        juce::StringArray mounted;
    };

    /** Ends the test: skipped where mounting is not allowed, failed otherwise. */
    #define VEXA_MOUNT_OR_SKIP(mounts, step) \
        if (! (step)) \
        { \
            if ((mounts).wasRefused()) \
                GTEST_SKIP() << (mounts).whyNot(); \
            FAIL() << (mounts).whyNot(); \
        }

    /** Fills the file system that holds the folder, leaving about `bytesLeft` free. */
    bool fillUp (const juce::File& folder, size_t bytesLeft)
    {
        const auto filler = folder.getChildFile ("filler");
        const int fd = open (filler.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

        if (fd < 0)
            return false;

        std::vector<char> block (4096, 'f');
        off_t written = 0;

        for (;;)
        {
            const auto n = write (fd, block.data(), block.size());
            if (n <= 0)
                break;
            written += n;
        }

        const bool ok = errno == ENOSPC && ftruncate (fd, std::max<off_t> (0, written - (off_t) bytesLeft)) == 0;
        close (fd);
        return ok;
    }
   #endif

    class DiskFaults : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // A map that differs from the one on disk, so that a half-written save would show.
            model->setCtMode (CtMode (CtMode::usrdefMcp));
            model->getCurrentMap().getControlById (1).setProperty (Tags::value, 99, nullptr);
        }

        /** What the user saved earlier: a mapping file of another map. */
        juce::MemoryBlock existingFile() const
        {
            const juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<map mode=\"logic\" name=\"Logic Pro\" protocol=\"0\">\r\n"
                                      "  <controls>\r\n" + juce::String::repeatedString ("    <control id=\"1\" kind=\"button\" type=\"note\" chan=\"1\" value=\"50\"/>\r\n", 40)
                                      + "  </controls>\r\n</map>\r\n";
            return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
        }

        FreshModel model;
        vexa::test::TemporaryFolder folder;
    };
}

TEST_F (DiskFaults, SavingOntoADirectoryFailsAndLeavesItAsItWas)
{
    const auto empty = folder.file ("empty.vexa");
    const auto full = folder.file ("full.vexa");
    ASSERT_TRUE (empty.createDirectory());
    ASSERT_TRUE (full.createDirectory());
    ASSERT_TRUE (full.getChildFile ("inside.vexa").replaceWithText ("kept"));

    for (const auto& target : { empty, full })
    {
        SCOPED_TRACE (target.getFileName());
        EXPECT_EQ (model->saveCurrentMapping (target).getErrorMessage(), "Failed to write mapping file");
        EXPECT_TRUE (target.isDirectory());
    }

    EXPECT_EQ (full.getChildFile ("inside.vexa").loadFileAsString(), "kept");
    EXPECT_EQ (namesIn (folder.get()), juce::StringArray ("empty.vexa", "full.vexa")) << "a temporary file was left behind";
}

#if JUCE_LINUX
TEST_F (DiskFaults, SavingIntoAFolderThatBecameReadOnlyKeepsTheExistingFile)
{
    ScopedTestMounts mounts;
    if (! mounts.isAvailable())
        GTEST_SKIP() << mounts.whyNot();

    const auto disk = folder.file ("disk");
    ASSERT_TRUE (disk.createDirectory());
    VEXA_MOUNT_OR_SKIP (mounts, mounts.mountSmallDisk (disk, 1024));

    const auto target = disk.getChildFile ("mine.vexa");
    const auto before = existingFile();
    ASSERT_TRUE (target.replaceWithData (before.getData(), before.getSize()));
    VEXA_MOUNT_OR_SKIP (mounts, mounts.makeReadOnly (disk));

    EXPECT_EQ (model->saveCurrentMapping (target).getErrorMessage(), "Failed to write mapping file");
    EXPECT_TRUE (contentOf (target) == before) << "the existing file changed";
    EXPECT_EQ (namesIn (disk), juce::StringArray ("mine.vexa"));

    // A new file cannot be made there either.
    EXPECT_EQ (model->saveCurrentMapping (disk.getChildFile ("new.vexa")).getErrorMessage(), "Failed to write mapping file");
}

TEST_F (DiskFaults, SavingOntoAFullDiskKeepsTheExistingFile)
{
    ScopedTestMounts mounts;
    if (! mounts.isAvailable())
        GTEST_SKIP() << mounts.whyNot();

    // No room at all, and room for part of the new file: the disk accepts the first part
    // of the write without an error and refuses the rest.
    const struct { const char* name; size_t bytesLeft; } cases[] = { { "no room", 0 }, { "room for 4 KiB", 4096 } };

    for (const auto& [name, bytesLeft] : cases)
    {
        SCOPED_TRACE (name);

        const auto disk = folder.file (juce::String ("disk-") + juce::String ((int) bytesLeft));
        ASSERT_TRUE (disk.createDirectory());
        VEXA_MOUNT_OR_SKIP (mounts, mounts.mountSmallDisk (disk, 64));

        const auto target = disk.getChildFile ("mine.vexa");
        const auto before = existingFile();
        ASSERT_TRUE (target.replaceWithData (before.getData(), before.getSize()));
        ASSERT_TRUE (fillUp (disk, bytesLeft));

        EXPECT_EQ (model->saveCurrentMapping (target).getErrorMessage(), "Failed to write mapping file");
        EXPECT_TRUE (contentOf (target) == before) << "the existing file changed";
        EXPECT_EQ (namesIn (disk), juce::StringArray ("filler", "mine.vexa")) << "a temporary file was left behind";

        // Once there is room again, the same save goes through.
        disk.getChildFile ("filler").deleteFile();
        EXPECT_TRUE (model->saveCurrentMapping (target).wasOk());
        EXPECT_TRUE (target.loadFileAsString().contains ("mode=\"usrdef-mcp\""));
    }
}
#endif

//==============================================================================
// The settings file: written by the store, not by the framework's properties file, which
// swapped a cut file in over the user's whole one when the disk filled up.
namespace
{
    /** Text that does not compress: settings files of a given size on disk. */
    juce::String incompressibleText (int characters, int seed)
    {
        juce::Random random (seed);
        juce::String text;
        text.preallocateBytes ((size_t) characters);

        for (int i = 0; i < characters; ++i)
            text << juce::String::charToString ((juce::juce_wchar) ('!' + random.nextInt (90)));

        return text;
    }

    /** Points the settings store at the folder while it lives: the all-users and the
        user's file are both the one file there, so that the store has no other file to
        fall back on when it cannot write it. */
    struct SettingsIn
    {
        explicit SettingsIn (const juce::File& folder) : previous (tarvo::ProgramFolders::getOverride())
        {
            auto folders = tarvo::ProgramFolders::current();
            folders.allUsersSettings = folder;
            folders.userSettings = folder;
            tarvo::ProgramFolders::setOverride (folders);
        }

        ~SettingsIn() { tarvo::ProgramFolders::setOverride (previous); }

        std::optional<tarvo::ProgramFolders> previous;
    };

    /** What the framework reads from a settings file. */
    juce::StringPairArray propertiesIn (const juce::File& file)
    {
        auto options = tarvo::Settings::storageOptions();
        options.doNotSave = true;
        options.folderName = file.getParentDirectory().getFullPathName();
        return juce::PropertiesFile (options).getAllProperties();
    }
}

TEST (SettingsStore, WritesTheFrameworksCompressedFormatByteForByte)
{
    vexa::test::TemporaryFolder folder;
    const auto ours = folder.file ("ours");
    const auto framework = folder.file ("framework");
    const juce::StringPairArray values = [] { juce::StringPairArray v; v.set ("modes", "<MODES/>"); v.set ("ünï", incompressibleText (3000, 1)); return v; }();

    {
        SettingsIn in (ours);
        tarvo::Settings settings;
        settings.getCommonSettings()->getAllProperties().addArray (values);
        settings.getCommonSettings()->setNeedsToBeSaved (true);
    }

    {
        auto options = tarvo::Settings::storageOptions();
        options.folderName = framework.getFullPathName();
        juce::PropertiesFile file (options);
        file.getAllProperties().addArray (values);
        ASSERT_TRUE (file.save());
    }

    EXPECT_TRUE (contentOf (ours.getChildFile ("DRN.conf")) == contentOf (framework.getChildFile ("DRN.conf")));
    EXPECT_EQ (propertiesIn (ours.getChildFile ("DRN.conf")), values);
}

#if JUCE_LINUX
TEST (SettingsStore, ANearlyFullDiskKeepsTheSettingsFileAsItWas)
{
    ScopedTestMounts mounts;
    if (! mounts.isAvailable())
        GTEST_SKIP() << mounts.whyNot();

    vexa::test::TemporaryFolder folder;
    const struct { const char* name; size_t bytesLeft; } cases[] = { { "no room", 0 }, { "room for 4 KiB", 4096 }, { "room for 8 KiB", 8192 } };

    for (const auto& [name, bytesLeft] : cases)
    {
        SCOPED_TRACE (name);

        const auto disk = folder.file (juce::String ("disk-") + juce::String ((int) bytesLeft));
        ASSERT_TRUE (disk.createDirectory());
        VEXA_MOUNT_OR_SKIP (mounts, mounts.mountSmallDisk (disk, 128));
        const SettingsIn in (disk);
        const auto file = disk.getChildFile ("DRN.conf");

        // The settings of earlier runs: about 9 KB on disk.
        {
            tarvo::Settings earlier;
            earlier.getCommonSettings()->setValue ("earlier", incompressibleText (11000, 2));
        }

        const auto before = contentOf (file);
        ASSERT_GT (before.getSize(), 8192u);
        ASSERT_TRUE (fillUp (disk, bytesLeft));

        // A run that changes them on the full disk: its save fails, now and when it ends.
        {
            tarvo::Settings run;
            run.getCommonSettings()->setValue ("modes", incompressibleText (20000, 3));
            EXPECT_FALSE (run.saveIfNeeded());
        }

        EXPECT_TRUE (contentOf (file) == before) << "the settings file changed";
        EXPECT_EQ (namesIn (disk), juce::StringArray ("DRN.conf", "filler")) << "a temporary file was left behind";

        // Once there is room again, the same change is written and reads back whole.
        disk.getChildFile ("filler").deleteFile();
        {
            tarvo::Settings run;
            run.getCommonSettings()->setValue ("modes", "<MODES/>");
        }

        const auto after = propertiesIn (file);
        EXPECT_EQ (after["modes"], "<MODES/>");
        EXPECT_EQ (after["earlier"], incompressibleText (11000, 2));
    }
}

#endif
