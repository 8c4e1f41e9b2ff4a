/*
 * Answers one parsed HTTP request for the test firmware server. answerFirmwareRequest refuses
 * methods other than GET and HEAD and splits the decoded path into segments. It answers __count
 * queries from the shared RequestCounts and counts every other request. It then hands the segments
 * to Answer, which peels misbehaviour prefixes off the front before serving a file found under the
 * root. A prefix value that is no number throws BadRequest, which is caught there as a 400. Each
 * answer returns whether the connection may carry another request.
 */
#include "FirmwareServerAnswers.h"

#include <optional>

namespace vexa::test
{

//==============================================================================
juce::String RequestCounts::keyOf (const juce::String& path)
{
    // Empty segments are dropped, so "a//b/", "/a/b" and "a/b" all share the key "/a/b", and an
    // empty path becomes "/".
    juce::StringArray parts;
    parts.addTokens (path, "/", {});
    parts.removeEmptyStrings (false);
    return "/" + parts.joinIntoString ("/");
}

void RequestCounts::count (const juce::String& path)
{
    // Client threads count and read concurrently, so the map is only touched under the lock.
    const std::lock_guard<std::mutex> guard (lock);
    ++counts[keyOf (path)];
}

int RequestCounts::of (const juce::String& path) const
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto found = counts.find (keyOf (path));
    return found != counts.end() ? found->second : 0;
}

//==============================================================================
namespace
{
    /** A value in a path that is no number: the request is answered 400. */
    struct BadRequest {};

    int number (const juce::String& text)
    {
        // The digits are what is left after trimming and stripping leading signs, and the length
        // difference allows at most one sign. So "+12" passes, while "--5" and "+-5" are refused.
        // More than ten digits, or a value outside int, also count as no number.
        const auto digits = text.trim().trimCharactersAtStart ("+-");
        const auto value = text.trim().getLargeIntValue();

        if (digits.isEmpty() || ! digits.containsOnly ("0123456789") || text.trim().length() - digits.length() > 1
            || digits.length() > 10 || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            throw BadRequest();

        return (int) value;
    }

    juce::String reasonFor (int status)
    {
        switch (status)
        {
            case 200: return "OK";
            case 201: return "Created";
            case 302: return "Found";
            case 400: return "Bad Request";
            case 404: return "Not Found";
            case 500: return "Internal Server Error";
            case 501: return "Not Implemented";
            case 503: return "Service Unavailable";
            // An unknown status gets an empty reason phrase, which leaves only the code and a
            // space on the status line.
            default:  return {};
        }
    }

    using Headers = std::vector<std::pair<juce::String, juce::String>>;

    juce::String head (int status, const Headers& headers)
    {
        auto text = "HTTP/1.1 " + juce::String (status) + " " + reasonFor (status) + "\r\n";

        for (const auto& [name, value] : headers)
            text << name << ": " << value << "\r\n";

        // The blank line ends the head; callers send any body separately or append it to this
        // text.
        return text + "\r\n";
    }

    /** The file under the root that the path's segments name; none when they climb out
        of it or name no file. (A backslash or a colon would be a separator or a drive on
        Windows: no file the tests serve has one.) */
    std::optional<juce::File> fileUnder (const juce::File& root, const juce::StringArray& parts)
    {
        juce::StringArray kept;

        for (const auto& part : parts)
        {
            if (part == ".")
                continue;

            if (part == "..")
            {
                // A ".." with nothing kept would climb above the root, so "a/../../x" is refused
                // at its second "..".
                if (kept.isEmpty())
                    return std::nullopt;
                kept.remove (kept.size() - 1);
                continue;
            }

            if (part.containsAnyOf ("\\:"))
                return std::nullopt;

            kept.add (part);
        }

        // The file is built by joining the kept segments onto the root, and isAChildOf checks the
        // result again. An empty path, which would be the root itself, is refused.
        const juce::File file (root.getFullPathName() + juce::File::getSeparatorString() + kept.joinIntoString (juce::File::getSeparatorString()));

        if (kept.isEmpty() || ! file.existsAsFile() || ! file.isAChildOf (root))
            return std::nullopt;

        return file;
    }

    /** One request's answer: the prefixes, outermost first, then the file. */
    class Answer
    {
    public:
        // HEAD requests get heads only; keepOpen follows the request's own wish to close.
        Answer (HttpConnection& c, const HttpRequest& r, const FirmwareServerFolder& f)
            : connection (c), request (r), folder (f), sendBody (r.method != "HEAD"), keepOpen (! r.closesAfterwards()) {}

        // Returns whether the connection may serve another request.
        bool run (juce::StringArray parts)
        {
            std::optional<int> cut;
            juce::String misbehaviour;
            int value = 0, pauseMs = 0;

            // Prefixes are taken only while at least two segments remain, so a path that is just
            // "status" is looked up as a file.
            while (parts.size() >= 2 && prefixes.contains (parts[0]))
            {
                const auto name = parts[0];

                // A stall sends nothing and holds the connection until the client goes, then
                // closes it.
                if (name == "stall")
                {
                    connection.waitForClientToLeave();
                    return false;
                }

                if (name == "endless")
                {
                    misbehaviour = name;
                    parts.removeRange (0, 1);
                    continue;
                }

                // trickle takes two values. With fewer segments it falls to the general branch
                // below, which reads one value and then answers 400.
                if (name == "trickle" && parts.size() >= 3)
                {
                    misbehaviour = name;
                    value = number (parts[1]);
                    pauseMs = number (parts[2]);
                    parts.removeRange (0, 3);
                    continue;
                }

                const auto n = number (parts[1]);
                parts.removeRange (0, 2);

                if (name == "status")
                    return reply (n, "status", "text/plain");

                // A redirect with no hops left is dropped like any other consumed prefix, so
                // redirect/0/rest goes on to serve rest.
                if (name == "redirect" && n > 0)
                    return redirect (n - 1, parts);

                // A false pause means the server is stopping, so the answer is abandoned and the
                // connection closed.
                if (name == "slow" && ! connection.serverStop().pause (n))
                    return false;

                if (name == "cut")
                    cut = n;

                if (name == "hang" || name == "oversized")
                {
                    misbehaviour = name;
                    value = n;
                }

                if (name == "trickle")
                    throw BadRequest();   // without its pause
            }

            const auto file = fileUnder (folder.root, parts);

            if (! file.has_value())
                return reply (404, "not found", "text/plain");

            juce::MemoryBlock body;
            file->loadFileAsData (body);

            if (misbehaviour.isNotEmpty())
                return misbehave (misbehaviour, value, pauseMs, body);

            Headers headers { { "Content-Type", file->hasFileExtension ("xml") ? "text/xml" : "application/octet-stream" },
                              { "Content-Length", juce::String ((juce::int64) body.getSize()) } };
            // When a cut is coming, the head says the connection closes, since the announced
            // length will never be met.
            if (cut.has_value())
                headers.push_back ({ "Connection", "close" });

            if (! connection.send (head (200, headers)))
                return false;

            // For HEAD the head alone is the answer; a cut still ends the connection.
            if (! sendBody)
                return keepOpen && ! cut.has_value();

            if (! cut.has_value())
                return connection.send (body.getData(), body.getSize()) && keepOpen;

            // The whole length announced, a part of the body sent, and the connection gone.
            connection.send (body.getData(), (size_t) juce::jlimit (0, (int) body.getSize(), *cut));
            // Example: a 1000-byte file under cut/300 announces 1000, sends 300 bytes and closes.
            // A cut larger than the file sends all of it but still closes.
            connection.cutOff();
            return false;
        }

        bool reply (int status, const juce::String& body, const juce::String& type)
        {
            const auto sent = connection.send (head (status, { { "Content-Type", type },
                                                               { "Content-Length", juce::String (body.getNumBytesAsUTF8()) } }))
                           && (! sendBody || connection.send (body));
            return sent && keepOpen;
        }

    private:
        bool redirect (int hopsLeft, const juce::StringArray& rest)
        {
            // The Location reuses the client's Host, so the next hop reaches the same address;
            // without a Host it falls back to the loopback and the server's port. Example:
            // redirect/2/a.xml answers with a Location ending in redirect/1/a.xml.
            auto host = request.header ("Host");
            if (host.isEmpty())
                host = "127.0.0.1:" + juce::String (folder.port);

            const auto location = "http://" + host + "/redirect/" + juce::String (hopsLeft) + "/" + rest.joinIntoString ("/");
            return connection.send (head (302, { { "Location", location }, { "Content-Length", "0" } })) && keepOpen;
        }

        /** The answers that hold the connection until the client leaves, and then end. */
        bool misbehave (const juce::String& name, int value, int pauseMs, const juce::MemoryBlock& body)
        {
            Headers headers { { "Content-Type", "application/octet-stream" }, { "Connection", "close" } };

            if (name == "oversized")
                headers.push_back ({ "Content-Length", juce::String (value) });
            else if (name != "endless")
                headers.push_back ({ "Content-Length", juce::String ((juce::int64) body.getSize()) });

            // Every misbehaving answer closes afterwards, and a HEAD request ends right after the
            // head.
            if (! connection.send (head (200, headers)) || ! sendBody)
                return false;

            if (name == "hang")
            {
                // A stall after the headers, or in the middle of the body.
                if (connection.send (body.getData(), (size_t) juce::jlimit (0, (int) body.getSize(), value)))
                    connection.waitForClientToLeave();
                return false;
            }

            if (name == "trickle")
            {
                // Pieces are at least one byte, and a pause comes before each piece. So a 10-byte
                // file under trickle/4/50 goes out as 4, 4 and 2 bytes over about 150 ms.
                const auto step = (size_t) juce::jmax (1, value);

                for (size_t at = 0; at < body.getSize(); at += step)
                    if (! connection.serverStop().pause (pauseMs)
                        || ! connection.send (static_cast<const char*> (body.getData()) + at, juce::jmin (step, body.getSize() - at)))
                        return false;

                return false;
            }

            // endless, oversized: the file's body over and over, in pieces of about 64 KiB.
            juce::MemoryBlock piece;
            // An empty file is repeated as a single zero byte so that the loop has something to
            // send. Example: a 1000-byte body is copied 65 times into a 65000-byte piece.
            const auto one = body.isEmpty() ? juce::MemoryBlock (1, true) : body;
            for (size_t copies = juce::jmax ((size_t) 1, 65536 / one.getSize()); copies > 0; --copies)
                piece.append (one.getData(), one.getSize());

            // oversized counts down from its announced size and trims the last piece. endless
            // starts at -1 and never reaches zero, so only a failed send ends it. Example:
            // oversized/100000 on that 1000-byte file sends 65000 and then 35000 bytes.
            for (juce::int64 left = (name == "oversized" ? value : -1); left != 0;)
            {
                const auto size = left < 0 ? piece.getSize() : (size_t) juce::jmin ((juce::int64) piece.getSize(), left);

                if (! connection.send (piece.getData(), size))
                    break;   // the client has had enough (endless ends only so)

                if (left > 0)
                    left -= (juce::int64) size;
            }

            return false;
        }

        // Only these leading segments are read as instructions; any other segment starts the file
        // path.
        inline static const juce::StringArray prefixes { "status", "redirect", "slow", "cut", "stall", "hang",
                                                         "trickle", "endless", "oversized" };

        HttpConnection& connection;
        const HttpRequest& request;
        const FirmwareServerFolder& folder;
        const bool sendBody, keepOpen;
    };
}

bool answerFirmwareRequest (HttpConnection& connection, const HttpRequest& request, const FirmwareServerFolder& folder)
{
    Answer answer (connection, request, folder);

    // Other methods are refused and the connection closed; the announced length of 18 matches the
    // "unsupported method" body.
    if (request.method != "GET" && request.method != "HEAD")
    {
        connection.send (head (501, { { "Content-Type", "text/plain" }, { "Content-Length", "18" }, { "Connection", "close" } })
                         + "unsupported method");
        return false;
    }

    juce::StringArray parts;
    parts.addTokens (request.decodedPath(), "/", {});
    parts.removeEmptyStrings (false);

    // parts[0] of an empty array is empty, so the root path falls through to counting and then a
    // 404. A __count request is answered without being counted itself.
    if (parts[0] == "__count")
    {
        parts.remove (0);
        return answer.reply (200, juce::String (folder.counts.of (parts.joinIntoString ("/"))), "text/plain");
    }

    // Every other request is counted before it is answered, including those later answered 400 or
    // 404.
    folder.counts.count (parts.joinIntoString ("/"));

    try
    {
        return answer.run (parts);
    }
    catch (const BadRequest&)
    {
        // BadRequest may come from any number() call in the prefix loop; the 400 still honours
        // keepOpen.
        return answer.reply (400, "bad request", "text/plain");
    }
}

void answerMalformedRequest (HttpConnection& connection)
{
    // The announced length of 11 matches "bad request", and the connection closes because the
    // request could not be parsed.
    connection.send (head (400, { { "Content-Type", "text/plain" }, { "Content-Length", "11" }, { "Connection", "close" } })
                     + "bad request");
}

} // namespace vexa::test
