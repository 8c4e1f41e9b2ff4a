#include "LoopbackSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vexa::test
{

namespace
{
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
    // Non-blocking, and not inherited by the programs the tests start, from the moment
    // it is made: a child started by another thread at that moment would keep it open.
    LoopbackSocket socket (::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));

    if (! socket.isValid())
        return {};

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
    return LoopbackSocket (::accept4 ((int) handle, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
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
    // Writing to a connection the client closed raises no SIGPIPE, which would end the tests.
    return isValid() ? outcome (::send ((int) handle, data, size, MSG_NOSIGNAL)) : broken;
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
