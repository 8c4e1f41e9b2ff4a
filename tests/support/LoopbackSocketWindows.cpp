/*
 * Implements LoopbackSocket on Winsock. Each socket is made non-blocking and not inheritable,
 * waits use `select` with a time limit, and `outcome` maps the results of recv and send onto byte
 * counts, `nothingYet` and `broken`. Winsock starts the first time `listen` runs. Every other call
 * here works on a socket that listen made, or one accepted from it, so Winsock is already up by
 * then.
 */
#include "LoopbackSocket.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
 #define WIN32_LEAN_AND_MEAN
#endif
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <climits>

namespace vexa::test
{

namespace
{
    /** Winsock is started once for the process and stays up until its end. */
    bool winsockStarted()
    {
        // The static is set up once, even when several threads call at the same time; a start that
        // fails is never tried again, and each later `listen` returns an invalid socket.
        static const bool started = []
        {
            WSADATA data;
            return WSAStartup (MAKEWORD (2, 2), &data) == 0;
        }();

        return started;
    }

    SOCKET native (std::intptr_t handle) { return (SOCKET) handle; }

    /** Non-blocking, and not inherited by the programs the tests start (Windows sockets
        are inheritable handles unless told otherwise). */
    bool prepare (SOCKET s)
    {
        u_long nonBlocking = 1;
        // Both steps must succeed. The handle is cast to HANDLE so that its inherit flag can be
        // cleared.
        return ioctlsocket (s, FIONBIO, &nonBlocking) == 0
            && SetHandleInformation ((HANDLE) s, HANDLE_FLAG_INHERIT, 0);
    }

    LoopbackSocket::Wait waitFor (std::intptr_t handle, bool forWriting, int timeoutMs)
    {
        fd_set wanted, failed;
        FD_ZERO (&wanted);
        FD_ZERO (&failed);
        FD_SET (native (handle), &wanted);
        FD_SET (native (handle), &failed);

        // The limit is split into seconds and microseconds: 20 ms gives {0, 20000}.
        timeval limit { timeoutMs / 1000, (timeoutMs % 1000) * 1000 };
        // Winsock ignores the first argument. The socket is in the exception set as well, so an
        // error on it also ends the wait rather than running to the time limit.
        const int result = select (0, forWriting ? nullptr : &wanted, forWriting ? &wanted : nullptr, &failed, &limit);

        if (result > 0)
            return LoopbackSocket::Wait::ready;   // the event, or an error the next call reports
        return result == 0 ? LoopbackSocket::Wait::timedOut : LoopbackSocket::Wait::failed;
    }

    long outcome (int result)
    {
        if (result != SOCKET_ERROR)
            return (long) result;

        // Only a would-block error is `nothingYet`; every other error, an interrupted call
        // included, is `broken`.
        return WSAGetLastError() == WSAEWOULDBLOCK ? LoopbackSocket::nothingYet : LoopbackSocket::broken;
    }

    // recv and send take an int length, so sizes above INT_MAX are capped; send reports how much
    // it took, and callers loop over the rest.
    int chunk (size_t size) { return (int) (size < (size_t) INT_MAX ? size : (size_t) INT_MAX); }
}

LoopbackSocket LoopbackSocket::listen (int port)
{
    if (! winsockStarted())
        return {};

    // The flag keeps the socket from being inherited from the moment it is made; `prepare` clears
    // it again and also makes the socket non-blocking.
    const auto s = WSASocketW (AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);

    if (s == INVALID_SOCKET)
        return {};

    // Wrapped at once, so every early return below closes it through the destructor.
    LoopbackSocket socket ((std::intptr_t) s);

    if (! prepare (s))
        return {};

    // No SO_REUSEADDR: on Windows it would let another program take a port in use.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons ((u_short) port);
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);

    // A failed bind or listen returns an invalid socket; the one made here closes as it goes out
    // of scope.
    if (bind (s, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
        || ::listen (s, SOMAXCONN) != 0)
        return {};

    return socket;
}

int LoopbackSocket::port() const
{
    sockaddr_in address {};
    int length = sizeof (address);

    if (! isValid() || getsockname (native (handle), reinterpret_cast<sockaddr*> (&address), &length) != 0)
        return 0;

    return ntohs (address.sin_port);
}

LoopbackSocket LoopbackSocket::accept()
{
    // The accepted socket gets its own non-blocking and inherit settings in `prepare`; if that
    // fails, `connection` closes it on the way out.
    const auto s = ::accept (native (handle), nullptr, nullptr);

    if (s == INVALID_SOCKET)
        return {};

    LoopbackSocket connection ((std::intptr_t) s);

    if (! prepare (s))
        return {};

    return connection;
}

LoopbackSocket::Wait LoopbackSocket::waitUntilReadable (int timeoutMs) const
{
    return isValid() ? waitFor (handle, false, timeoutMs) : Wait::failed;
}

LoopbackSocket::Wait LoopbackSocket::waitUntilWritable (int timeoutMs) const
{
    return isValid() ? waitFor (handle, true, timeoutMs) : Wait::failed;
}

long LoopbackSocket::receive (void* buffer, size_t size)
{
    return isValid() ? outcome (recv (native (handle), static_cast<char*> (buffer), chunk (size), 0)) : broken;
}

long LoopbackSocket::send (const void* data, size_t size)
{
    return isValid() ? outcome (::send (native (handle), static_cast<const char*> (data), chunk (size), 0)) : broken;
}

void LoopbackSocket::shutdownSending()
{
    if (isValid())
        shutdown (native (handle), SD_SEND);
}

void LoopbackSocket::shutdownBoth()
{
    if (isValid())
        shutdown (native (handle), SD_BOTH);
}

void LoopbackSocket::close()
{
    if (isValid())
        closesocket (native (handle));

    // Marked invalid, so a second close and the destructor do nothing.
    handle = invalid;
}

} // namespace vexa::test
