#pragma once

#include <tarvo_core/tarvo_core.h>

#include <memory>

namespace vexa::test
{

class RequestCounts;

/** The test stand-in for the maker's firmware server: an HTTP/1.1 server inside the test
    process, on 127.0.0.1 at a free port that the system picks, serving the files of a
    folder on threads of its own. It never blocks the thread that made it; it stops with
    the object, ending every answer it is in the middle of.

    It misbehaves on request, chosen by prefixes of the path (they combine, outermost first):

      status/CODE/rest      answers with that HTTP status and a short body
      redirect/N/rest       answers 302 to redirect/N-1/rest; redirect/0/rest serves rest,
                            so the client follows N hops before it sees the file
      slow/MS/rest          waits MS milliseconds before it answers rest
      cut/BYTES/rest        announces the whole length of rest but sends only BYTES bytes
                            of its body, then closes the connection
      stall/rest            takes the request and never answers (a stall before the headers)
      hang/BYTES/rest       sends the headers of rest and BYTES bytes of its body, then
                            nothing more (a stall after the headers)
      trickle/BYTES/MS/rest sends rest's body in pieces of BYTES bytes, MS milliseconds apart
      endless/rest          answers 200 without a length and repeats rest's body for ever
      oversized/BYTES/rest  announces and sends BYTES bytes: rest's body repeated

    The misbehaving ones hold the connection until the client leaves, and then end. A
    value that is no number answers 400. A file is looked up under the root folder by what
    is left of the path; anything else answers 404.

      __count/path          answers with the number of requests seen so far for exactly
                            path, prefixes included (this request itself is not counted);
                            requestCount() tells the same without a request
*/
class FirmwareServer
{
public:
    /** Starts serving the folder at once; on a fixed port when one is given. */
    explicit FirmwareServer (const juce::File& rootFolder, int fixedPort = 0);
    ~FirmwareServer();

    bool isRunning() const noexcept { return port > 0; }
    int getPort() const noexcept { return port; }

    /** "http://127.0.0.1:PORT/" followed by the path (no leading slash; a folder path
        ends in "/"): a base address the catalogue client can be pointed at. */
    juce::String baseAddress (const juce::String& path = {}) const;
    /** The base address followed by the path (without a leading slash). */
    juce::URL url (const juce::String& path) const;
    /** How many requests asked for exactly this path (prefixes included) so far. */
    int requestCount (const juce::String& path) const;

    /** "http://127.0.0.1:PORT/" on a port where nothing listens: connections are
        refused at once, so unreachable-server cases cost no time-outs. */
    static juce::String refusingAddress();

private:
    struct Running;
    std::unique_ptr<Running> running;
    int port = 0;

    JUCE_DECLARE_NON_COPYABLE (FirmwareServer)
};

} // namespace vexa::test
