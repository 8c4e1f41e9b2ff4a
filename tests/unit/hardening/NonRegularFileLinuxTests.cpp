// A path the user picks may name a named pipe, a device, a directory or a socket. None
// of them is a mapping file or a firmware image: each is refused with the usual message,
// at once. (Opening a named pipe without a writer used to wait for ever, in the editor's
// Load File as in vexa-cli.) Linux's own: on Windows no named pipe, device or socket
// has a path among the files.

#include <gtest/gtest.h>

#include "ChildProgram.h"
#include "TestEntryPoints.h"

#include <tarvo_firmware/tarvo_firmware.h>

#include "ModelSupport.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <future>
#include <thread>

using vexa::test::FreshModel;
using vexa::test::TemporaryFolder;

namespace
{
    constexpr int refusalHangGuardMs = 30000;   // the refusal takes milliseconds

    struct Special
    {
        const char* name;
        juce::File path;
    };

    /** A named pipe without a writer, /dev/zero, a directory and a listening-less socket. */
    class NonRegularFiles : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            const auto fifo = folder.file ("pipe.vexa");
            ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

            const auto directory = folder.file ("folder.vexa");
            ASSERT_TRUE (directory.createDirectory());

            const auto socketPath = folder.file ("socket.vexa");
            socketFd = socket (AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE (socketFd, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            const auto path = socketPath.getFullPathName();
            ASSERT_LT ((size_t) path.getNumBytesAsUTF8(), sizeof (address.sun_path));
            std::strcpy (address.sun_path, path.toRawUTF8());
            ASSERT_EQ (bind (socketFd, reinterpret_cast<sockaddr*> (&address), sizeof (address)), 0);

            specials = { { "named pipe", fifo }, { "/dev/zero", juce::File ("/dev/zero") },
                         { "directory", directory }, { "socket", socketPath } };
        }

        void TearDown() override
        {
            // A reader still waiting on the pipe (a failed test) gets its end of file.
            const int writer = open (folder.file ("pipe.vexa").getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                close (writer);

            if (socketFd >= 0)
                close (socketFd);
        }

        /** Runs the call on a thread of its own; false when it did not return in time. */
        template <typename Call>
        static bool returnsInTime (Call&& call)
        {
            auto done = std::make_shared<std::promise<void>>();
            auto finished = done->get_future();

            std::thread ([done, call = std::forward<Call> (call)]() mutable { call(); done->set_value(); }).detach();
            return finished.wait_for (std::chrono::milliseconds (refusalHangGuardMs)) == std::future_status::ready;
        }

        TemporaryFolder folder;
        std::vector<Special> specials;
        int socketFd = -1;
    };
}

TEST_F (NonRegularFiles, LoadFileRefusesThemAtOnceAndKeepsTheMap)
{
    FreshModel model;
    const auto modeBefore = model->getCurrentMode().getType();

    for (const auto& special : specials)
    {
        SCOPED_TRACE (special.name);
        auto result = std::make_shared<juce::Result> (juce::Result::ok());

        // The model lives on the message thread; this one only waits for the call.
        ASSERT_TRUE (returnsInTime ([m = model.get(), path = special.path, result] { *result = m->openFile (path); }))
            << "Load File blocked";
        EXPECT_EQ (result->getErrorMessage(), "Could not load mapping data");
        EXPECT_EQ (model->getCurrentMode().getType(), modeBefore);
    }
}

TEST_F (NonRegularFiles, VexaCliStreamRefusesThemAtOnce)
{
    for (const auto& special : specials)
    {
        SCOPED_TRACE (special.name);

        vexa::test::ChildProgram::Launch launch;
        launch.program = vexa::test::programBesideTheTests (VEXA_CLI_FILE_NAME);
        launch.arguments = { "stream", special.path.getFullPathName() };
        launch.workingDirectory = folder.get();
        launch.environment.set (vexa::test::testFoldersVariable, folder.file ("machine").getFullPathName());

        const auto run = vexa::test::runChildProgram (launch, refusalHangGuardMs);
        ASSERT_TRUE (run.started) << run.problem;
        ASSERT_TRUE (run.endedInTime) << "vexa-cli stream blocked";

        EXPECT_NE (run.exitCode, 0);
        // The editor's alert in words: the title and the file, then why.
        EXPECT_TRUE (vexa::test::withoutFrameworkBanner (run.errorText())
                         .startsWith ("Could not load mapping data: " + special.path.getFullPathName() + "\n"));
    }
}

TEST_F (NonRegularFiles, FirmwareImageReadsAsNoImage)
{
    tarvo::UpgraderFlags upgraderFlags;
    tarvo::FirmwareUpgradeComponent owner { upgraderFlags, 179, false };
    tarvo::FirmwareUpgradeComponent::MidiInputHandler handler { owner };

    for (const auto& special : specials)
    {
        SCOPED_TRACE (special.name);
        ASSERT_TRUE (returnsInTime ([&handler, path = special.path] { handler.openProgram (path); }))
            << "reading the firmware image blocked";
        EXPECT_EQ (handler.getProgramSize(), 0u);   // which the transfer refuses with "Firmware exception!"
    }
}

TEST (WholeFiles, ReadsRegularFilesUpToOneByteOverTheLimit)
{
    TemporaryFolder folder;
    const auto file = folder.file ("ten.bin");
    ASSERT_TRUE (file.replaceWithText ("0123456789"));

    const struct { size_t limit; size_t expected; } cases[] = { { 100, 10 }, { 10, 10 }, { 9, 10 }, { 4, 5 }, { 0, 1 } };

    for (const auto& [limit, expected] : cases)
    {
        juce::MemoryBlock data;
        EXPECT_TRUE (tarvo::WholeFiles::readRegularFile (file, data, limit)) << limit;
        EXPECT_EQ (data.getSize(), expected) << limit;
    }

    juce::MemoryBlock data;
    EXPECT_FALSE (tarvo::WholeFiles::readRegularFile (folder.file ("missing"), data, 10));

    // A link to a regular file is read; the link is what the user picked.
    const auto link = folder.file ("link.bin");
    ASSERT_TRUE (file.createSymbolicLink (link, true));
    EXPECT_TRUE (tarvo::WholeFiles::readRegularFile (link, data, 100));
    EXPECT_EQ (data.toString(), "0123456789");
}
