#pragma once

#include "LoopbackSocket.h"

#include <tarvo_core/tarvo_core.h>

#include <condition_variable>
#include <mutex>

namespace vexa::test
{

/** Set once, when a server stops: every wait of the server's threads ends at it, so that
    the server can join them at once even while they stall, trickle or wait for a client. */
class StopSignal
{
public:
    void set();
    bool isSet() const;

    /** Waits this long; false when the stop came first. */
    bool pause (int milliseconds) const;

    /** How long a thread waits on a socket before it looks at the stop again. */
    static constexpr int lookEveryMs = 20;

private:
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    bool stopped = false;
};

/** One request as the client sent it (the tests' clients send no body). */
struct HttpRequest
{
    juce::String method, target, version;
    juce::StringPairArray headers;   // names compared without regard to case

    juce::String header (const juce::String& name) const { return headers.getValue (name, {}); }

    /** Whether the client closes the connection after this answer: HTTP/1.1 keeps it
        unless asked not to, HTTP/1.0 closes it unless asked to keep it. */
    bool closesAfterwards() const;

    /** The path of the target, percent-decoded, without the query (an absolute target,
        as sent to a proxy, gives its path too). */
    juce::String decodedPath() const;
};

/** The server's end of one client's connection: takes its requests one after the other
    and sends the answers. Every wait ends when the client leaves or the server stops. */
class HttpConnection
{
public:
    HttpConnection (LoopbackSocket connectedSocket, const StopSignal& serverStop)
        : socket (std::move (connectedSocket)), stop (serverStop) {}

    enum class Read { request, closed, malformed };

    /** The next request; `closed` when the client left or the server stops first. */
    Read readRequest (HttpRequest& request);

    /** Sends all of it; false when the client has gone or the server stops. */
    bool send (const void* data, size_t size);
    bool send (const juce::String& text) { return send (text.toRawUTF8(), text.getNumBytesAsUTF8()); }

    /** Reads and drops whatever the client sends until it closes the connection. */
    void waitForClientToLeave();

    /** Ends the connection as an answer without a length does: the end of the stream,
        then the socket closes. */
    void finish();
    /** Ends both directions at once, in the middle of an answer. */
    void cutOff() { socket.shutdownBoth(); }

    const StopSignal& serverStop() const noexcept { return stop; }

private:
    /** Waits for bytes and appends them; false when the client left or the server stops. */
    bool receiveMore();

    LoopbackSocket socket;
    const StopSignal& stop;
    juce::MemoryBlock received;   // what arrived and is not yet a request
};

} // namespace vexa::test
