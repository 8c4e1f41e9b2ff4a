// The catalogue client against a server that misbehaves: it never answers, stops after
// the headers or in the body, trickles, never ends, or sends more than any image. Each
// case ends within the time-outs, in its message, with the message thread free all along
// and nothing left behind.
#include "ServerWaitFixture.h"

namespace
{
    using namespace vexa::test;

    // Base of both parameterised suites and of the single tests below; it adds only the choice of
    // network timing to CatalogueTest.
    class MisbehavingServer : public CatalogueTest
    {
    protected:
        /** The short time-outs for a case that must end in one; the program's own for
            the others, which a busy machine must not end early. */
        void useTimingFor (bool endsInATimeOut)
        {
            // emplace destroys any ScopedNetworkTiming already held before building the new one,
            // so a second call replaces the first; the short timing comes from
            // shortNetworkTiming(), the other from a default NetworkTiming.
            timing.emplace (endsInATimeOut ? shortNetworkTiming() : tarvo::NetworkTiming {});
        }

        // Held by the fixture so the chosen timing stays in scope for the whole test; empty until
        // useTimingFor is called.
        std::optional<tarvo::ScopedNetworkTiming> timing;
    };
}

//==============================================================================
struct DownloadCase
{
    const char* label;
    const char* prefixes;      // in front of the test's folder
    // Size of the random image written as dz.bin.
    size_t fileSize;
    bool endsInATimeOut;
    // Whether the download must succeed; a failure must also leave the target file empty and give
    // the fixed message.
    bool ok;
    size_t bodyBytes = 0;      // what a successful download keeps; 0: the file as it is

    // Lets googletest name the case by its label instead of dumping its bytes.
    friend void PrintTo (const DownloadCase& c, std::ostream* os) { *os << c.label; }
};

class MisbehavingDownload : public MisbehavingServer, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P (MisbehavingDownload, EndsInItsMessageWithTheMessageThreadFree)
{
    const auto c = GetParam();
    useTimingFor (c.endsInATimeOut);
    // Random bytes, compared byte for byte with what the download kept.
    const auto image = randomBytes (c.fileSize, 31);
    ASSERT_TRUE (folder().getChildFile ("dz.bin").replaceWithData (image.getData(), image.getSize()));

    const auto memoryBefore = residentBytes();
    // The largest received count any poll reported, checked against sizeLimit after the run.
    juce::int64 mostReceived = 0;
    juce::Result result = juce::Result::ok();
    double elapsed = 0, longestGap = 0;
    bool answered = false;

    {
        // target and the watch live only in this block, so by the DownloadFiles check below the
        // download file's owner is gone and the check sees what the run left behind.
        const tarvo::ScopedDownloadFile target;
        tarvo::FirmwareDownload::Hooks hooks;
        hooks.onPoll = [&] (juce::int64 received, juce::int64) { mostReceived = juce::jmax (mostReceived, received); };

        // Started just before the download: its posted message is handled only if the message loop
        // runs while download is under way.
        const MessageThreadWatch watch;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        result = tarvo::FirmwareDownload::download (juce::URL (base (c.prefixes) + "dz.bin"), target.getFile(), hooks);
        elapsed = juce::Time::getMillisecondCounterHiRes() - start;
        longestGap = watch.longestGapMs();
        answered = watch.answeredDuringTheWait();

        juce::MemoryBlock kept;
        target.getFile().loadFileAsData (kept);

        // Three outcomes. A success with bodyBytes 0 keeps the image exactly. A success with
        // bodyBytes keeps that many bytes, 2097151 in largest_image_taken, far more than the
        // 4096-byte file. A failure keeps nothing.
        if (c.ok && c.bodyBytes == 0)
            EXPECT_EQ (kept, image);
        else if (c.ok)
            EXPECT_EQ (kept.getSize(), c.bodyBytes);
        else
            EXPECT_EQ (kept.getSize(), 0u) << "a failed download leaves nothing in its file";
    }

    EXPECT_EQ (result.wasOk(), c.ok) << result.getErrorMessage();
    if (! c.ok)
        EXPECT_EQ (result.getErrorMessage(), "Could not download firmware file");

    EXPECT_LT (elapsed, serverWaitGuardMs) << "hang guard";
    EXPECT_TRUE (answered) << "the message thread was blocked";
    // Holds in every case, the successful largest_image_taken included, so the limit lies above
    // 2097151 received bytes.
    EXPECT_LT (mostReceived, tarvo::FirmwareDownload::sizeLimit) << "the download went on past the largest image";
    // No download file of this process may remain once its ScopedDownloadFile is gone, however the
    // run ended.
    EXPECT_TRUE (tarvo::DownloadFiles::ofThisProcess().isEmpty());
    // Skipped where resident memory is not meaningful; elsewhere, growth past 16 MiB would mean
    // the body was held in memory rather than written out.
    if (residentMemoryIsMeaningful)
        EXPECT_LT (residentBytes() - memoryBefore, 16 * 1024 * 1024) << "memory grew with the body";
    std::cout << "[ figure ] " << c.label << ": " << juce::roundToInt (elapsed) << " ms, message thread blocked at most "
              << juce::roundToInt (longestGap) << " ms\n";
}

// The oversized cases bracket the limit: 2097151 bytes is taken whole, while 2097152 fails, as
// does an announced 3145728. Only the stalls and the too-slow trickle use the short time-outs, so
// an endless or oversized body must end by its size.
INSTANTIATE_TEST_SUITE_P (Cases, MisbehavingDownload, ::testing::Values (
    DownloadCase { "stall_before_headers",       "stall/",             4096, true,  false },
    DownloadCase { "stall_after_headers",        "hang/0/",            4096, true,  false },
    DownloadCase { "stall_in_the_body",          "hang/2048/",         4096, true,  false },
    DownloadCase { "trickle_within_the_bound",   "trickle/1024/60/",   8192, false, true },
    DownloadCase { "trickle_below_the_bound",    "trickle/16/100/",    4096, true,  false },
    DownloadCase { "endless_body",               "endless/",           4096, false, false },
    DownloadCase { "announced_too_large",        "oversized/3145728/", 4096, false, false },
    DownloadCase { "largest_image_taken",        "oversized/2097151/", 4096, false, true, 2097151 },
    DownloadCase { "one_byte_too_many",          "oversized/2097152/", 4096, false, false }),
    [] (const auto& info) { return std::string (info.param.label); });

// Program timing, so the stop can come only from the size. Every poll reports a total of -1
// because no length was announced, and a largest count within 64 KiB of sizeLimit shows the read
// went up to the limit.
TEST_F (MisbehavingServer, AnEndlessBodyStopsAtTheLimitWithoutAnAnnouncedLength)
{
    useTimingFor (false);
    folder().getChildFile ("dz.bin").replaceWithText ("firmware");
    const tarvo::ScopedDownloadFile target;
    juce::int64 mostReceived = 0;
    tarvo::FirmwareDownload::Hooks hooks;
    hooks.onPoll = [&] (juce::int64 received, juce::int64 total)
    {
        mostReceived = juce::jmax (mostReceived, received);
        EXPECT_EQ (total, -1);
    };

    EXPECT_TRUE (tarvo::FirmwareDownload::download (juce::URL (base ("endless/") + "dz.bin"), target.getFile(), hooks).failed());
    // It read up to the limit: the end came from the size, not from a time-out.
    EXPECT_GT (mostReceived, tarvo::FirmwareDownload::sizeLimit - 64 * 1024);
}

TEST_F (MisbehavingServer, ACancelEndsADownloadThatNeverAnswers)
{
    folder().getChildFile ("dz.bin").replaceWithText ("firmware");
    useTimingFor (false);   // only the cancel can end it soon
    const tarvo::ScopedDownloadFile target;

    double cancelledAt = 0;
    tarvo::FirmwareDownload::Hooks hooks;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // Returns false for the first 300 ms, then latches cancelledAt at the first poll past that and
    // returns true from then on; afterCancel is measured from that poll, not from the start.
    hooks.cancelRequested = [&]
    {
        if (cancelledAt == 0 && juce::Time::getMillisecondCounterHiRes() - start > 300)
            cancelledAt = juce::Time::getMillisecondCounterHiRes();
        return cancelledAt != 0;
    };

    const auto result = tarvo::FirmwareDownload::download (juce::URL (base ("stall/") + "dz.bin"), target.getFile(), hooks);
    const auto afterCancel = juce::Time::getMillisecondCounterHiRes() - cancelledAt;

    // The message must be "Cancelled", not the one a time-out gives.
    EXPECT_EQ (result.getErrorMessage(), "Cancelled");
    EXPECT_LT (afterCancel, 10000.0) << "hang guard; the framework's stream notices a cancel within a second";
    std::cout << "[ figure ] cancel to end: " << juce::roundToInt (afterCancel) << " ms\n";
}

//==============================================================================
struct CatalogueCase
{
    const char* label;
    const char* prefixes;
    bool endsInATimeOut;
    // The expected error message; empty means the fetch must succeed and add the one firmware to
    // the tree.
    const char* message;

    friend void PrintTo (const CatalogueCase& c, std::ostream* os) { *os << c.label; }
};

class MisbehavingCatalogue : public MisbehavingServer, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P (MisbehavingCatalogue, EndsInItsMessageWithTheMessageThreadFree)
{
    const auto c = GetParam();
    useTimingFor (c.endsInATimeOut);
    // A catalogue with one firmware for pid 179, padded with 2000 blanks so the document is long
    // enough for a stall partway through its body.
    serve ("firmware.xml", "<firmwares><firmware pid=\"179\" name=\"DorrenZuza\" version=\"1\" fw=\"dz.bin\"/>"
                           + juce::String::repeatedString (" ", 2000) + "</firmwares>");
    // Routes the catalogue's requests through the case's prefixes.
    pointAtPrefixed (c.prefixes);

    juce::ValueTree firmwares ("firmwares");
    const MessageThreadWatch watch;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto result = tarvo::fetchAvailableFirmwaresWaiting (179, firmwares, {});
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_EQ (result.getErrorMessage(), c.message);
    // On success the tree gains exactly the one firmware; on failure it keeps no children.
    EXPECT_EQ (firmwares.getNumChildren(), juce::String (c.message).isEmpty() ? 1 : 0);
    EXPECT_LT (elapsed, serverWaitGuardMs) << "hang guard";
    EXPECT_TRUE (watch.answeredDuringTheWait()) << "the message thread was blocked";
    std::cout << "[ figure ] " << c.label << ": " << juce::roundToInt (elapsed) << " ms, message thread blocked at most "
              << juce::roundToInt (watch.longestGapMs()) << " ms\n";
}

// The reachability check reads only the start of an answer: a server that answers it and
// then stalls is caught by the catalogue's own request. Where that start ends differs:
// the framework's curl stream (Linux) hands over the headers with the first byte of the
// body, WinINet as soon as they are in.
#if JUCE_WINDOWS
static constexpr auto quietAfterTheHeaders = "Error connecting to server";
#else
static constexpr auto quietAfterTheHeaders = "The firmware server is currently unavailable.";
#endif

// Where the stall lands picks the message. Before the headers, the reachability check fails.
// Inside the body, the catalogue request fails, and endless and too-large bodies fail with that
// same message. Only the trickle succeeds, under program timing.
INSTANTIATE_TEST_SUITE_P (Cases, MisbehavingCatalogue, ::testing::Values (
    CatalogueCase { "stall_before_headers", "stall/",             true,  "The firmware server is currently unavailable." },
    CatalogueCase { "stall_after_headers",  "hang/0/",            true,  quietAfterTheHeaders },
    CatalogueCase { "stall_in_the_body",    "hang/10/",           true,  "Error connecting to server" },
    CatalogueCase { "trickle",              "trickle/1024/50/",   false, "" },
    CatalogueCase { "endless_body",         "endless/",           false, "Error connecting to server" },
    CatalogueCase { "too_large",            "oversized/5000000/", false, "Error connecting to server" }),
    [] (const auto& info) { return std::string (info.param.label); });

// hang/10/ stalls the fetch, and cancelRequested turns true on its sixth call. The tree holds one
// "left" child beforehand and must still hold exactly one, so a cancelled fetch neither clears it
// nor adds to it.
TEST_F (MisbehavingServer, ACancelledFetchLeavesTheTreeAsItWas)
{
    serve ("firmware.xml", "<firmwares/>");
    pointAtPrefixed ("hang/10/");

    juce::ValueTree firmwares ("firmwares");
    firmwares.appendChild (juce::ValueTree ("left"), nullptr);
    int polls = 0;
    tarvo::NetworkWait wait;
    wait.cancelRequested = [&] { return ++polls > 5; };

    EXPECT_EQ (tarvo::fetchAvailableFirmwaresWaiting (179, firmwares, wait).getErrorMessage(), "Cancelled");
    EXPECT_EQ (firmwares.getNumChildren(), 1);
}
