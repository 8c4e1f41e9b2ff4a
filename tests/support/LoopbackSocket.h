#pragma once

#include <cstddef>
#include <cstdint>

namespace vexa::test
{

/** A TCP socket on 127.0.0.1, on the system's own sockets (LoopbackSocketLinux.cpp,
    LoopbackSocketWindows.cpp), for the tests' HTTP server.

    Every call returns at once or within its time limit (the socket does not block), so a
    thread that serves a client notices a stop of the server within one wait. Writing to a
    client that has gone is an error, never a signal that ends the process. Programs that
    the tests start do not inherit it. Closed with the object.
*/
class LoopbackSocket
{
public:
    LoopbackSocket() = default;
    ~LoopbackSocket() { close(); }

    LoopbackSocket (LoopbackSocket&& other) noexcept : handle (other.handle) { other.handle = invalid; }
    LoopbackSocket& operator= (LoopbackSocket&& other) noexcept
    {
        if (this != &other)
        {
            close();
            handle = other.handle;
            other.handle = invalid;
        }
        return *this;
    }

    LoopbackSocket (const LoopbackSocket&) = delete;
    LoopbackSocket& operator= (const LoopbackSocket&) = delete;

    /** Listens on 127.0.0.1 at this port, or at a free one that the system picks (0).
        Not valid when that fails. */
    static LoopbackSocket listen (int port = 0);

    bool isValid() const noexcept { return handle != invalid; }

    /** The port it is bound to; 0 when it is not. */
    int port() const;

    /** The next connection that waits to be accepted; not valid when none waits. */
    LoopbackSocket accept();

    enum class Wait { ready, timedOut, failed };

    /** Waits until something can be read (data, or the other side's end). */
    Wait waitUntilReadable (int timeoutMs) const;
    /** Waits until something can be written. */
    Wait waitUntilWritable (int timeoutMs) const;

    static constexpr long nothingYet = -1;   // receive, send: the call would have to wait
    static constexpr long broken = -2;       // receive, send: the connection failed

    /** Bytes that arrived (more than 0), 0 when the other side has closed, or one of the
        two values above. */
    long receive (void* buffer, size_t size);
    /** How many of the bytes the system took (more than 0), or one of the two values above. */
    long send (const void* data, size_t size);

    /** Sends the end of the stream; the other direction stays open. */
    void shutdownSending();
    /** Ends both directions at once (an answer cut short). */
    void shutdownBoth();
    void close();

private:
    static constexpr std::intptr_t invalid = -1;

    explicit LoopbackSocket (std::intptr_t h) : handle (h) {}

    std::intptr_t handle = invalid;
};

} // namespace vexa::test
