// The test stand-in for the firmware server: what the catalogue tests rely on.
#include <gtest/gtest.h>

#include "FirmwareServer.h"
#include "TestSupport.h"

namespace
{
    // What one GET left: the status code the client reported, the body read whole, and whether a
    // stream opened at all.
    struct Answer
    {
        int status = 0;
        juce::String body;
        bool opened = false;
    };

    // Opens the URL with its parameters kept in the address and up to 10 redirects followed, so a
    // chain such as redirect/3 can reach its last hop; when no stream opens, opened is false and
    // the body stays empty.
    Answer get (const juce::URL& url)
    {
        Answer a;
        auto stream = url.createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                                                 .withStatusCode (&a.status)
                                                 .withNumRedirectsToFollow (10));
        a.opened = stream != nullptr;
        if (stream != nullptr)
            a.body = stream->readEntireStreamAsString();
        return a;
    }
}

// Each case asks the server for one path and checks the code and body it gets back. A path under
// none of the status/, redirect/ or slow/ prefixes is served from the folder, and a prefixed path
// ends in a file or a forced status.
TEST (FirmwareServer, ServesFilesAndMisbehavesOnRequest)
{
    vexa::test::TemporaryFolder root;
    root.file ("firmware.xml").replaceWithText ("<firmwares/>");
    root.file ("sub").createDirectory();
    root.file ("sub/a.bin").replaceWithText ("0123456789");

    // The server serves root's files; isRunning is asserted first because every case below needs
    // it up.
    vexa::test::FirmwareServer server (root.get());
    ASSERT_TRUE (server.isRunning());

    // curl folds "../" away before it asks; WinINet sends the dots as written, and the
    // server serves nothing above its folder.
   #if JUCE_WINDOWS
    constexpr auto clientFoldsDots = false;
   #else
    constexpr auto clientFoldsDots = true;
   #endif

    struct Case { const char* path; int status; const char* body; };
    // The rows are: a plain file, a file in a subfolder, and an absent one (404, "not found").
    // Then forced statuses with body "status", 299 included, a redirect chain ending in the file,
    // and a chain ending in a forced 500. Last come a slowed answer that still yields the file and
    // a status that is not a number, which answers 400.
    const Case cases[] = {
        { "firmware.xml",                  200, "<firmwares/>" },
        { "sub/a.bin",                     200, "0123456789" },
        { "missing.xml",                   404, "not found" },
        { "../firmware.xml",               clientFoldsDots ? 200 : 404, clientFoldsDots ? "<firmwares/>" : "not found" },
        { "status/404/firmware.xml",       404, "status" },
        { "status/299/firmware.xml",       299, "status" },
        { "redirect/3/firmware.xml",       200, "<firmwares/>" },
        { "redirect/2/status/500/x",       500, "status" },
        { "slow/50/sub/a.bin",             200, "0123456789" },
        { "status/x/firmware.xml",         400, "bad request" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        const auto a = get (server.url (c.path));
        // ASSERT rather than EXPECT: with no stream the code and body mean nothing, so the test
        // stops at the first path that fails to open.
        ASSERT_TRUE (a.opened);
        EXPECT_EQ (a.status, c.status);
        EXPECT_EQ (a.body, c.body);
    }

    // Requests are counted per path as asked, prefixes included: each hop of a chain is its own path.
    EXPECT_EQ (server.requestCount ("firmware.xml"), clientFoldsDots ? 2 : 1);
    // The chain from redirect/3 ends at redirect/0/firmware.xml, counted once under that path.
    // firmware.xml's count is only the direct ask plus, under curl, the folded "../" one, so the
    // chain never requests the plain path.
    EXPECT_EQ (server.requestCount ("redirect/3/firmware.xml"), 1);
    EXPECT_EQ (server.requestCount ("redirect/0/firmware.xml"), 1);
    EXPECT_EQ (server.requestCount ("status/404/firmware.xml"), 1);
    // A path never asked counts 0 rather than failing.
    EXPECT_EQ (server.requestCount ("never/asked"), 0);
}

// cut/100/ makes the server announce all 4000 bytes of the file, send only 100 and close.
TEST (FirmwareServer, CutsADownloadShortAfterAnnouncingTheWholeLength)
{
    vexa::test::TemporaryFolder root;
    root.file ("a.bin").replaceWithText (juce::String::repeatedString ("x", 4000));

    vexa::test::FirmwareServer server (root.get());
    ASSERT_TRUE (server.isRunning());

    // A raw request, since an HTTP client reports the short body as an error of its own.
    juce::StreamingSocket socket;
    // Connects straight to the loopback port with a 2000 ms time-out, then writes the whole
    // request in one call.
    ASSERT_TRUE (socket.connect ("127.0.0.1", server.getPort(), 2000));
    const juce::String request ("GET /cut/100/a.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    ASSERT_EQ (socket.write (request.toRawUTF8(), (int) request.getNumBytesAsUTF8()), (int) request.getNumBytesAsUTF8());

    juce::MemoryOutputStream received;
    char buffer[1024];
    // Blocking reads take up to 1024 bytes at a time until read returns 0 or less, which happens
    // once the server closes after the cut.
    for (int n; (n = socket.read (buffer, sizeof (buffer), true)) > 0;)
        received.write (buffer, (size_t) n);

    const auto text = received.toString();
    // The headers end at the first blank line; everything after it is what the server really sent.
    const auto headers = text.upToFirstOccurrenceOf ("\r\n\r\n", false, false);
    const auto body = text.fromFirstOccurrenceOf ("\r\n\r\n", false, false);

    EXPECT_TRUE (headers.startsWith ("HTTP/1.1 200"));
    EXPECT_TRUE (headers.containsIgnoreCase ("Content-Length: 4000"));
    EXPECT_EQ (body.length(), 100);
}

// url is declared outside the block so it outlives the server: after the object is destroyed the
// same address must no longer open, and refusingAddress() must refuse from the start.
TEST (FirmwareServer, StopsWithItsObjectAndRefusingAddressRefuses)
{
    vexa::test::TemporaryFolder root;
    root.file ("firmware.xml").replaceWithText ("<firmwares/>");

    juce::URL url;
    {
        vexa::test::FirmwareServer server (root.get());
        ASSERT_TRUE (server.isRunning());
        url = server.url ("firmware.xml");
        // Shows the URL worked while the server lived, so the later failure comes from the stop.
        EXPECT_TRUE (get (url).opened);
    }

    EXPECT_FALSE (get (url).opened);
    EXPECT_FALSE (get (juce::URL (vexa::test::FirmwareServer::refusingAddress() + "firmware.xml")).opened);
}
