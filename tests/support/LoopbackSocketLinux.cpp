#include "LoopbackSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vexa::test
{

namespace
{
    /** Non-blocking, and not inherited by the programs the tests start. (Linux makes a
        socket so as it is made; elsewhere a child started at that very moment could
        inherit it.) */
    bool prepare (int fd)
    {
        const int flags = ::fcntl (fd, F_GETFL);
        return flags >= 0
            && ::fcntl (fd, F_SETFL, flags | O_NONBLOCK) == 0
            && ::fcntl (fd, F_SETFD, FD_CLOEXEC) == 0;
    }

    LoopbackSocket::Wait waitFor (std::intptr_t handle, short events, int timeoutMs)
    {
        pollfd entry { (int) handle, events, 0 };

        for (;;)
        {
            const int result = ::poll (&entry, 1, timeoutMs);

            if (result > 0)
                return LoopbackSocket::Wait::ready;   // the event, or an end or error the next call reports
            if (result == 0)
                return LoopbackSocket::Wait::timedOut;
            if (errno != EINTR)
                return LoopbackSocket::Wait::failed;
        }
    }

    long outcome (ssize_t result)
    {
        if (result >= 0)
            return (long) result;

        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? LoopbackSocket::nothingYet
                                                                        : LoopbackSocket::broken;
    }
}

LoopbackSocket LoopbackSocket::listen (int port)
{
   #ifdef SOCK_CLOEXEC
    LoopbackSocket socket (::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
   #else
    LoopbackSocket socket (::socket (AF_INET, SOCK_STREAM, 0));
   #endif

    if (! socket.isValid() || ! prepare ((int) socket.handle))
        return {};

   #ifdef SO_NOSIGPIPE
    const int noSignal = 1;   // macOS: writing to a closed connection raises no SIGPIPE
    ::setsockopt ((int) socket.handle, SOL_SOCKET, SO_NOSIGPIPE, &noSignal, sizeof (noSignal));
   #endif

    // A fixed port (the server run by hand) can be taken again at once after a restart.
    const int reuse = 1;
    ::setsockopt ((int) socket.handle, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof (reuse));

    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons ((uint16_t) port);
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);

    if (::bind ((int) socket.handle, reinterpret_cast<sockaddr*> (&address), sizeof (address)) != 0
        || ::listen ((int) socket.handle, SOMAXCONN) != 0)
        return {};

    return socket;
}

int LoopbackSocket::port() const
{
    sockaddr_in address {};
    socklen_t length = sizeof (address);

    if (! isValid() || ::getsockname ((int) handle, reinterpret_cast<sockaddr*> (&address), &length) != 0)
        return 0;

    return ntohs (address.sin_port);
}

LoopbackSocket LoopbackSocket::accept()
{
   #ifdef __linux__
    LoopbackSocket connection (::accept4 ((int) handle, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
   #else
    LoopbackSocket connection (::accept ((int) handle, nullptr, nullptr));
   #endif

    if (! connection.isValid() || ! prepare ((int) connection.handle))
        return {};

   #ifdef SO_NOSIGPIPE
    const int noSignal = 1;
    ::setsockopt ((int) connection.handle, SOL_SOCKET, SO_NOSIGPIPE, &noSignal, sizeof (noSignal));
   #endif

    return connection;
}

LoopbackSocket::Wait LoopbackSocket::waitUntilReadable (int timeoutMs) const
{
    return isValid() ? waitFor (handle, POLLIN, timeoutMs) : Wait::failed;
}

LoopbackSocket::Wait LoopbackSocket::waitUntilWritable (int timeoutMs) const
{
    return isValid() ? waitFor (handle, POLLOUT, timeoutMs) : Wait::failed;
}

long LoopbackSocket::receive (void* buffer, size_t size)
{
    return isValid() ? outcome (::recv ((int) handle, buffer, size, 0)) : broken;
}

long LoopbackSocket::send (const void* data, size_t size)
{
   #ifdef MSG_NOSIGNAL
    constexpr int flags = MSG_NOSIGNAL;   // Linux: writing to a closed connection raises no SIGPIPE
   #else
    constexpr int flags = 0;
   #endif

    return isValid() ? outcome (::send ((int) handle, data, size, flags)) : broken;
}

void LoopbackSocket::shutdownSending()
{
    if (isValid())
        ::shutdown ((int) handle, SHUT_WR);
}

void LoopbackSocket::shutdownBoth()
{
    if (isValid())
        ::shutdown ((int) handle, SHUT_RDWR);
}

void LoopbackSocket::close()
{
    if (isValid())
        ::close ((int) handle);

    handle = invalid;
}

} // namespace vexa::test
