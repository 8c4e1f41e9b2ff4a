// Downloading a chosen firmware file into a temporary file, polled from the message thread.
#include "CatalogueFixture.h"

namespace
{
    using vexa::test::CatalogueTest;

    // Test image of the given size taken from vexa::test::randomBytes.
    juce::MemoryBlock someFirmware (size_t size)  { return vexa::test::randomBytes (size, 179); }

    /** What the hooks saw. */
    struct Recorder
    {
        // Records the order of lock and unlock so a test can check they happened exactly once
        // each.
        juce::StringArray events;
        int polls = 0;
        // Start values that differ from any real byte count and from each other, so a missing poll
        // shows up in the comparisons.
        juce::int64 lastDownloaded = -1, lastTotal = -2;

        tarvo::FirmwareDownload::Hooks hooks()
        {
            tarvo::FirmwareDownload::Hooks h;
            h.onRunningChanged = [this] (bool running) { events.add (running ? "lock" : "unlock"); };
            h.onPoll = [this] (juce::int64 done, juce::int64 total) { ++polls; lastDownloaded = done; lastTotal = total; };
            return h;
        }
    };
}

// A 300 KiB image under dz/, fetched once directly and once through two redirects.
TEST_F (CatalogueTest, DownloadsTheFileByteForByte)
{
    const auto image = someFirmware (300 * 1024);
    folder().getChildFile ("dz").createDirectory();
    ASSERT_TRUE (folder().getChildFile ("dz/dz-102.bin").replaceWithData (image.getData(), image.getSize()));

    for (const auto* prefixes : { "", "redirect/2/" })
    {
        SCOPED_TRACE (prefixes);
        pointAtPrefixed (prefixes);

        juce::TemporaryFile temporary;
        // Pre-filled with "stale" so that appending or skipping the write would fail the byte
        // comparison.
        temporary.getFile().replaceWithText ("stale");
        Recorder recorder;

        const auto result = tarvo::FirmwareDownload::download (tarvo::FirmwareServerAddress::resolve ("dz/dz-102.bin"),
                                                               temporary.getFile(), recorder.hooks());

        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
        juce::MemoryBlock received;
        ASSERT_TRUE (temporary.getFile().loadFileAsData (received));
        EXPECT_EQ (received, image);
        EXPECT_EQ (recorder.events, juce::StringArray ("lock", "unlock"));
        EXPECT_GE (recorder.polls, 1);
        // The last poll reports the full size as both downloaded and total.
        EXPECT_EQ (recorder.lastDownloaded, (juce::int64) image.getSize());
        EXPECT_EQ (recorder.lastTotal, (juce::int64) image.getSize());
    }
}

struct DownloadFailureCase
{
    const char* label;
    const char* prefixes;    // in front of the test's folder
    const char* file;        // nullptr asks for an empty URL
    bool refusingServer;

    friend void PrintTo (const DownloadFailureCase& c, std::ostream* os) { *os << c.label; }
};

class DownloadFailure : public CatalogueTest, public ::testing::WithParamInterface<DownloadFailureCase> {};

// Whatever the failure, the message is the same and the running hook still reports lock then
// unlock.
TEST_P (DownloadFailure, FailsWithItsMessageAndStillUnlocks)
{
    const auto c = GetParam();
    const auto image = someFirmware (256 * 1024);
    ASSERT_TRUE (folder().getChildFile ("dz.bin").replaceWithData (image.getData(), image.getSize()));

    // Left default-constructed, and therefore empty, when file is nullptr.
    juce::URL address;
    if (c.file != nullptr)
        address = juce::URL ((c.refusingServer ? vexa::test::FirmwareServer::refusingAddress() : base (c.prefixes)) + c.file);

    juce::TemporaryFile temporary;
    Recorder recorder;
    const auto result = tarvo::FirmwareDownload::download (address, temporary.getFile(), recorder.hooks());

    EXPECT_TRUE (result.failed());
    EXPECT_EQ (result.getErrorMessage(), "Could not download firmware file");
    EXPECT_EQ (recorder.events, juce::StringArray ("lock", "unlock"));
}

// The cut/ rows have the server end the answer early, after some data or at once, as their labels
// say; a 404 page or 500 is a failure even though a body arrives.
INSTANTIATE_TEST_SUITE_P (Cases, DownloadFailure, ::testing::Values (
    DownloadFailureCase { "cut_short",      "cut/100000/",  "dz.bin",      false },
    DownloadFailureCase { "cut_at_once",    "cut/0/",       "dz.bin",      false },
    DownloadFailureCase { "not_found",      "",             "missing.bin", false },  // an error page is no firmware
    DownloadFailureCase { "error_status",   "status/500/",  "dz.bin",      false },
    DownloadFailureCase { "server_refuses", "",             "dz.bin",      true },
    DownloadFailureCase { "empty_url",      "",             nullptr,       false }),
    [] (const auto& info) { return std::string (info.param.label); });
