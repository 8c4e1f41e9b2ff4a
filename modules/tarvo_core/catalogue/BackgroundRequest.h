#pragma once

namespace tarvo
{

/** What the caller of a network operation does while it waits for the server. */
struct NetworkWait
{
    /** Waits between two looks at the request. Empty: the message loop runs for that
        long on the message thread (the window keeps painting and answering keys),
        anywhere else the thread sleeps. */
    std::function<void (int milliseconds)> wait;
    /** Asked at each look; true cancels the request. */
    std::function<bool()> cancelRequested;
    /** At each look: the body's bytes received so far and the length the server
        announced (-1 when it announced none). */
    std::function<void (juce::int64 received, juce::int64 total)> onPoll;

    static constexpr int pollIntervalMs = 32;

    /** The default wait: the message loop on the message thread, a sleep elsewhere. */
    static void runMessageLoopFor (int milliseconds);
};

/** One HTTP GET on a thread of its own, watched by the thread that started it.

    The framework's web stream blocks while it connects and while it waits for data, and
    has no bound of its own for a server that accepts a connection and then goes quiet.
    So the request runs on its own thread, and the caller keeps an eye on it with poll():
    poll ends the request when it took longer than the connect time-out to get its answer
    going, or when no data came for the stall time-out. cancel() ends it at once. The
    body goes into a stream the caller owns (and keeps until the request has ended), up to
    a limit: a body that passes the limit ends the request there.

    An ended request is over for its caller at once, whatever the network stack does: the
    stream is told to stop, but not every stack lets a blocked call go (Wine's WinINet
    keeps waiting for a server that went quiet, and honours no time-out of its own). The
    request's thread then leaves in its own time, keeping what it needs alive itself, and
    never touches the body again.

    The framework's stream hands out data in pieces of a whole read, so "no data" is
    measured in pieces of readSize bytes: a server that sends less than that within the
    stall time-out is stalled for the request.
*/
class BackgroundRequest final
{
public:
    enum class Outcome { running, complete, failed, timedOut, tooLarge, cancelled };

    struct Options
    {
        int connectTimeoutMs = 10000;
        int stallTimeoutMs = 15000;
        /** Also hands the connect time-out to the framework (the reachability check's
            way: the framework then gives up by itself on a slow answer, too). */
        bool frameworkTimeout = false;
        /** Where the body goes. nullptr: only the status is wanted, the body is not read. */
        juce::OutputStream* body = nullptr;
        /** The largest body taken; a body (or an announced length) beyond it ends the
            request as tooLarge. */
        juce::int64 maxBodyBytes = 0;
        int maxRedirects = 5;
    };

    static constexpr int readSize = 1024;

    BackgroundRequest (const juce::URL& address, const Options& options);
    /** Cancels the request if it still runs. */
    ~BackgroundRequest();

    /** Starts the request and watches it until it has ended; returns its outcome. */
    Outcome runToEnd (const NetworkWait& hooks);

    /** Starts the request's thread. */
    void start();
    /** Applies the time-outs; true once the request has ended (its body is then left alone). */
    bool poll();
    /** Ends a running request as cancelled. Any thread. */
    void cancel();

    Outcome getOutcome() const noexcept;
    /** complete with a 2xx status. */
    bool succeeded() const noexcept;
    /** The final status after redirects; 0 when no answer came. */
    int getStatusCode() const noexcept;
    juce::int64 getBytesReceived() const noexcept;
    /** The length the server announced; -1 when it announced none. */
    juce::int64 getAnnouncedLength() const noexcept;

private:
    /** What the request's thread and its watcher share; the thread holds it as long as it runs. */
    struct Transfer;
    std::shared_ptr<Transfer> transfer;

    JUCE_DECLARE_NON_COPYABLE (BackgroundRequest)
};

} // namespace tarvo
