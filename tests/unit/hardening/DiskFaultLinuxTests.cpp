// Saving onto a disk that refuses: the mapping file and the settings file the user has stay
// byte for byte as they were, and nothing is left behind.
//
// The faults are real ones. A small file system (tmpfs) is mounted over a test folder and
// then remounted read-only or filled up. The tests run as root here, and root ignores
// permission bits, so a read-only mount is the only way a folder really refuses root.
// The mounts live in a mount namespace of the test's own thread: nobody else sees them,
// they are unmounted when the test ends, and the kernel drops them with the process even
// if it crashes. Without the rights to do this (an ordinary user) the tests are skipped.
// Linux's own: mount namespaces are.

#include "DiskFaultFixture.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

using namespace vexa::test::diskfaults;

namespace
{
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

            workingFolder = juce::File::getCurrentWorkingDirectory().getFullPathName();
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

                // Joining a mount namespace moves the thread to its root folder: back to
                // the working folder the tests after this one run in.
                if (workingFolder.isNotEmpty() && chdir (workingFolder.toRawUTF8()) != 0)
                    ADD_FAILURE() << "cannot return to " << workingFolder;
            }
        }

        int original = -1;
        bool entered = false, refused = false;
        juce::String problem, workingFolder;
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
}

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
