#include "FirmwareServer.h"
#include "FirmwareServerAnswers.h"

#include <atomic>
#include <list>
#include <thread>

namespace vexa::test
{

/** The listening socket and one thread that accepts; a thread for each client, as a
    stalled answer must not hold up the next request. Threads of clients that have gone
    are joined as the next one comes, the rest when the server stops. */
struct FirmwareServer::Running
{
    Running (const juce::File& rootFolder, LoopbackSocket listeningSocket)
        : listener (std::move (listeningSocket)),
          folder { rootFolder, listener.port(), counts },
          acceptor ([this] { acceptConnections(); })
    {
    }

    ~Running()
    {
        stop.set();
        acceptor.join();

        for (auto& client : clients)
            client.thread.join();
    }

    struct Client
    {
        std::thread thread;
        std::atomic<bool> done { false };
    };

    void acceptConnections()
    {
        while (! stop.isSet())
        {
            joinClientsThatAreDone();

            const auto wait = listener.waitUntilReadable (StopSignal::lookEveryMs);

            if (wait == LoopbackSocket::Wait::failed)
                stop.pause (StopSignal::lookEveryMs);   // rather than spin on a broken listener

            if (wait != LoopbackSocket::Wait::ready)
                continue;

            if (auto connection = listener.accept(); connection.isValid())
            {
                auto& client = clients.emplace_back();
                client.thread = std::thread ([this, &client, socket = std::move (connection)]() mutable
                {
                    serve (std::move (socket));
                    client.done = true;
                });
            }
        }
    }

    void joinClientsThatAreDone()
    {
        for (auto it = clients.begin(); it != clients.end();)
        {
            if (it->done)
            {
                it->thread.join();
                it = clients.erase (it);
            }
            else
            {
                ++it;
            }
        }
    }

    void serve (LoopbackSocket socket)
    {
        HttpConnection connection (std::move (socket), stop);

        for (bool open = true; open;)
        {
            HttpRequest request;

            switch (connection.readRequest (request))
            {
                case HttpConnection::Read::request:   open = answerFirmwareRequest (connection, request, folder); break;
                case HttpConnection::Read::malformed: answerMalformedRequest (connection); open = false; break;
                case HttpConnection::Read::closed:    open = false; break;
            }
        }

        connection.finish();
    }

    RequestCounts counts;
    StopSignal stop;
    LoopbackSocket listener;
    const FirmwareServerFolder folder;
    std::list<Client> clients;   // only the acceptor's thread touches it until it has ended
    std::thread acceptor;
};

//==============================================================================
FirmwareServer::FirmwareServer (const juce::File& rootFolder, int fixedPort)
{
    auto listener = LoopbackSocket::listen (fixedPort);

    if (! listener.isValid() || listener.port() <= 0)
        return;

    port = listener.port();
    running = std::make_unique<Running> (rootFolder, std::move (listener));
}

FirmwareServer::~FirmwareServer() = default;

juce::String FirmwareServer::baseAddress (const juce::String& path) const
{
    return "http://127.0.0.1:" + juce::String (port) + "/" + path;
}

juce::URL FirmwareServer::url (const juce::String& path) const
{
    return juce::URL (baseAddress() + path);
}

int FirmwareServer::requestCount (const juce::String& path) const
{
    return running != nullptr ? running->counts.of (path) : 0;
}

juce::String FirmwareServer::refusingAddress()
{
    // A port the system just handed out and that nobody listens on any more.
    const auto port = LoopbackSocket::listen().port();
    return "http://127.0.0.1:" + juce::String (port) + "/";
}

} // namespace vexa::test
