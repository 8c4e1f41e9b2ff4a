/*
 * Implements the server's end of the tests' HTTP connections: a stop signal that ends every wait,
 * request parsing, and reading and writing on a non-blocking loopback socket. readRequest gathers
 * bytes in `received` through receiveMore until endOfHeaders finds the empty line, then cuts that
 * block out and parses it. Bytes after the block stay for the next request on the same connection.
 * receiveMore and send wait on the socket in steps of StopSignal::lookEveryMs and look at the stop
 * between steps, so a silent or stalled client holds up a stopping server for at most one step.
 */
#include "HttpConnection.h"

namespace vexa::test
{

//==============================================================================
void StopSignal::set()
{
    {
        // The flag changes under the lock, so a thread in `pause` cannot check it and then sleep
        // through the change; the lock is released before notifying.
        const std::lock_guard<std::mutex> guard (lock);
        stopped = true;
    }
    changed.notify_all();
}

bool StopSignal::isSet() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return stopped;
}

bool StopSignal::pause (int milliseconds) const
{
    std::unique_lock<std::mutex> guard (lock);
    // The predicate makes a stop that was set before the call end the wait at once, and a spurious
    // wake-up keeps waiting; a negative time is treated as 0, which only checks.
    return ! changed.wait_for (guard, std::chrono::milliseconds (juce::jmax (0, milliseconds)), [this] { return stopped; });
}

//==============================================================================
namespace
{
    /** Percent-decoding as the path of a URL has it ("+" stays a plus); the bytes are UTF-8. */
    juce::String percentDecoded (const juce::String& text)
    {
        const auto* bytes = text.toRawUTF8();
        const auto length = text.getNumBytesAsUTF8();
        const auto hex = [] (char c) { return juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) c); };
        juce::MemoryOutputStream out;

        for (size_t i = 0; i < length; ++i)
        {
            // Only a "%" followed by two hex digits is decoded: "a%2Fb" gives "a/b", while "%zz"
            // and a trailing "%4" stay as written.
            if (bytes[i] == '%' && i + 2 < length && hex (bytes[i + 1]) >= 0 && hex (bytes[i + 2]) >= 0)
            {
                out.writeByte ((char) (hex (bytes[i + 1]) * 16 + hex (bytes[i + 2])));
                i += 2;
            }
            else
            {
                out.writeByte (bytes[i]);
            }
        }

        // The decoded bytes are read as UTF-8, so a character escaped as several "%" groups comes
        // back as one character.
        return juce::String::fromUTF8 (static_cast<const char*> (out.getData()), (int) out.getDataSize());
    }

    /** Where the header block ends (after its empty line), or -1 while it is incomplete.
        Lines may end in CR LF or in LF alone. */
    int endOfHeaders (const juce::MemoryBlock& bytes)
    {
        const auto* data = static_cast<const char*> (bytes.getData());
        const auto size = (int) bytes.getSize();

        // Looks at each LF for LF or CR LF right after it: "GET / HTTP/1.1\r\n\r\n" has its first
        // LF at index 15, followed by CR LF, so the block ends at 18, the whole text.
        for (int i = 0; i < size; ++i)
        {
            if (data[i] != '\n')
                continue;
            if (i + 1 < size && data[i + 1] == '\n')
                return i + 2;
            if (i + 2 < size && data[i + 1] == '\r' && data[i + 2] == '\n')
                return i + 3;
        }

        return -1;
    }

    bool parse (const juce::String& block, HttpRequest& request)
    {
        // Empty lines are dropped, so blank lines before the request line do no harm.
        auto lines = juce::StringArray::fromLines (block);
        lines.removeEmptyStrings();

        if (lines.isEmpty())
            return false;

        juce::StringArray words;
        words.addTokens (lines[0], " ", {});
        words.removeEmptyStrings();

        // Exactly three words, the last starting with "HTTP/": "GET /" alone is malformed.
        if (words.size() != 3 || ! words[2].startsWith ("HTTP/"))
            return false;

        request.method = words[0];
        request.target = words[1];
        request.version = words[2];
        request.headers.clear();

        // Lines without a colon are skipped, and a repeated name keeps its last value.
        for (int i = 1; i < lines.size(); ++i)
            if (lines[i].containsChar (':'))
                request.headers.set (lines[i].upToFirstOccurrenceOf (":", false, false).trim(),
                                     lines[i].fromFirstOccurrenceOf (":", false, false).trim());

        return true;
    }

    // Once more than this many bytes arrive without an empty line, readRequest gives `malformed`
    // instead of buffering without end.
    constexpr size_t largestHeaderBlock = 64 * 1024;
}

bool HttpRequest::closesAfterwards() const
{
    const auto connection = header ("Connection");

    // With no Connection header, HTTP/1.0 closes and HTTP/1.1 stays open.
    if (version == "HTTP/1.0")
        return ! connection.equalsIgnoreCase ("keep-alive");

    return connection.equalsIgnoreCase ("close");
}

juce::String HttpRequest::decodedPath() const
{
    auto path = target;

    if (path.startsWithIgnoreCase ("http://") || path.startsWithIgnoreCase ("https://"))
    {
        path = path.fromFirstOccurrenceOf ("://", false, false);
        path = path.containsChar ('/') ? path.fromFirstOccurrenceOf ("/", true, false) : juce::String ("/");
    }

    // The query and fragment are cut before decoding, so an escaped "%3F" stays in the path as
    // "?".
    return percentDecoded (path.upToFirstOccurrenceOf ("?", false, false).upToFirstOccurrenceOf ("#", false, false));
}

//==============================================================================
HttpConnection::Read HttpConnection::readRequest (HttpRequest& request)
{
    for (;;)
    {
        // Checked before any receiving, so a request that already arrived behind the previous one
        // is returned without waiting.
        const auto end = endOfHeaders (received);

        if (end >= 0)
        {
            const auto block = juce::String::fromUTF8 (static_cast<const char*> (received.getData()), end);
            // Only the header block is removed; anything after it waits for the next call.
            received.removeSection (0, (size_t) end);
            return parse (block, request) ? Read::request : Read::malformed;
        }

        // The size limit applies only while no end has been found.
        if (received.getSize() > largestHeaderBlock)
            return Read::malformed;

        if (! receiveMore())
            return Read::closed;
    }
}

bool HttpConnection::receiveMore()
{
    char buffer[4096];

    while (! stop.isSet())
    {
        // Each wait lasts at most lookEveryMs; a timeout goes round the loop, which looks at the
        // stop again.
        const auto wait = socket.waitUntilReadable (StopSignal::lookEveryMs);

        if (wait == LoopbackSocket::Wait::failed)
            return false;
        if (wait == LoopbackSocket::Wait::timedOut)
            continue;

        // Returns after the first bytes arrive, so readRequest can look for the end of the headers
        // before waiting for more.
        const auto n = socket.receive (buffer, sizeof (buffer));

        if (n > 0)
        {
            received.append (buffer, (size_t) n);
            return true;
        }

        // 0 means the client closed its side; `broken` means the connection failed.
        if (n != LoopbackSocket::nothingYet)
            return false;   // the client closed the connection, or it broke
    }

    return false;
}

bool HttpConnection::send (const void* data, size_t size)
{
    const auto* next = static_cast<const char*> (data);

    while (size > 0)
    {
        if (stop.isSet())
            return false;

        // The socket may take only part of the data; the rest goes round the loop.
        const auto n = socket.send (next, size);

        if (n > 0)
        {
            next += n;
            size -= (size_t) n;
        }
        else if (n != LoopbackSocket::nothingYet
                 || socket.waitUntilWritable (StopSignal::lookEveryMs) == LoopbackSocket::Wait::failed)
        {
            // Reached on a broken connection or a failed wait. A timed-out wait goes round the
            // loop, which looks at the stop before trying again.
            return false;
        }
    }

    return true;
}

void HttpConnection::waitForClientToLeave()
{
    // Ends when the client closes, the connection breaks or the server stops; dropping each piece
    // keeps memory flat however much the client sends.
    while (receiveMore())
        received.reset();   // whatever it sends is of no interest any more
}

void HttpConnection::finish()
{
    // Sending the end of the stream before closing lets the client read everything sent and then
    // see the end.
    socket.shutdownSending();
    socket.close();
}

} // namespace vexa::test
