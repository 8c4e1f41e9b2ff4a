namespace tarvo
{

void NetworkWait::runMessageLoopFor (int milliseconds)
{
   #if JUCE_MODAL_LOOPS_PERMITTED
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && mm->isThisTheMessageThread())
    {
        mm->runDispatchLoopUntil (milliseconds);
        return;
    }
   #endif
    juce::Thread::sleep (milliseconds);
}

//==============================================================================
struct BackgroundRequest::Transfer
{
    Transfer (const juce::URL& addressToGet, const Options& optionsToUse)
        : address (addressToGet), options (optionsToUse) {}

    const juce::URL address;
    const Options options;

    std::atomic<Outcome> outcome { Outcome::running };
    std::atomic<bool> reading { false };
    std::atomic<int> statusCode { 0 };
    std::atomic<juce::int64> received { 0 }, announced { -1 };
    std::atomic<juce::uint32> startedAt { 0 }, lastDataAt { 0 };

    // Held while the stream is handed over or stopped, and while a piece of the body is
    // written: once end() has taken it, the body is the caller's alone again.
    std::mutex lock;
    juce::WebInputStream* current = nullptr;

    bool running() const noexcept { return outcome.load() == Outcome::running; }

    /** Sets the outcome unless it is set already, and tells the stream to stop. */
    void end (Outcome result)
    {
        auto expected = Outcome::running;

        if (! outcome.compare_exchange_strong (expected, result))
            return;

        // The framework's stream gives up its connection when cancelled, also from
        // another thread: with curl the blocked read returns within a second.
        const std::lock_guard<std::mutex> held (lock);

        if (current != nullptr)
            current->cancel();
    }

    void run()
    {
        juce::WebInputStream stream (address, false);
        stream.withNumRedirectsToFollow (options.maxRedirects);

        if (options.frameworkTimeout)
            stream.withConnectionTimeout (options.connectTimeoutMs);

        {
            const std::lock_guard<std::mutex> held (lock);

            if (! running())
                return;

            current = &stream;
        }

        const auto result = connectAndRead (stream);

        {
            const std::lock_guard<std::mutex> held (lock);
            current = nullptr;
        }

        end (result);
    }

    Outcome connectAndRead (juce::WebInputStream& stream)
    {
        const auto connected = stream.connect (nullptr) && ! stream.isError();
        statusCode = stream.getStatusCode();

        if (! connected)
            return Outcome::failed;

        announced = stream.getTotalLength();
        lastDataAt = juce::Time::getMillisecondCounter();
        reading = true;

        // An error page is not what was asked for: its body is not read.
        const auto status = statusCode.load();
        if (options.body == nullptr || status < 200 || status > 299)
            return Outcome::complete;

        return readBody (stream);
    }

    Outcome readBody (juce::WebInputStream& stream)
    {
        if (announced.load() > options.maxBodyBytes)
            return Outcome::tooLarge;

        char buffer[readSize];

        while (running())
        {
            const auto count = stream.read (buffer, (int) sizeof (buffer));

            if (count < 0)
                return Outcome::failed;

            if (count == 0)
            {
                // The end of the body: complete only when the transfer ended without an
                // error and brought all it announced (a cut connection brings less).
                const auto length = announced.load();
                const auto whole = length < 0 || received.load() == length;
                return ! stream.isError() && stream.isExhausted() && whole ? Outcome::complete : Outcome::failed;
            }

            if (received.load() + count > options.maxBodyBytes)
                return Outcome::tooLarge;

            {
                const std::lock_guard<std::mutex> held (lock);

                if (! running())
                    break;

                if (! options.body->write (buffer, (size_t) count))
                    return Outcome::failed;
            }

            received += count;
            lastDataAt = juce::Time::getMillisecondCounter();
        }

        return Outcome::cancelled;
    }
};

//==============================================================================
BackgroundRequest::BackgroundRequest (const juce::URL& address, const Options& options)
    : transfer (std::make_shared<Transfer> (address, options))
{
}

BackgroundRequest::~BackgroundRequest()
{
    cancel();
}

void BackgroundRequest::start()
{
    const auto now = juce::Time::getMillisecondCounter();
    transfer->startedAt = now;
    transfer->lastDataAt = now;

    try
    {
        // The thread keeps the transfer alive, so nobody has to wait for it to leave.
        std::thread ([kept = transfer] { kept->run(); }).detach();
    }
    catch (const std::system_error&)
    {
        transfer->end (Outcome::failed);
    }
}

bool BackgroundRequest::poll()
{
    auto& t = *transfer;

    if (! t.running())
    {
        // Ended by another thread, maybe in the middle of a piece of the body: once the
        // lock is free, no more of it is written.
        const std::lock_guard<std::mutex> written (t.lock);
        return true;
    }

    const auto now = juce::Time::getMillisecondCounter();

    if (! t.reading.load())
    {
        if (now - t.startedAt.load() > (juce::uint32) t.options.connectTimeoutMs)
            t.end (Outcome::timedOut);
    }
    else if (now - t.lastDataAt.load() > (juce::uint32) t.options.stallTimeoutMs)
    {
        t.end (Outcome::timedOut);
    }

    return ! t.running();
}

void BackgroundRequest::cancel()
{
    transfer->end (Outcome::cancelled);
}

BackgroundRequest::Outcome BackgroundRequest::getOutcome() const noexcept   { return transfer->outcome.load(); }
int BackgroundRequest::getStatusCode() const noexcept                       { return transfer->statusCode.load(); }
juce::int64 BackgroundRequest::getBytesReceived() const noexcept            { return transfer->received.load(); }
juce::int64 BackgroundRequest::getAnnouncedLength() const noexcept          { return transfer->announced.load(); }

bool BackgroundRequest::succeeded() const noexcept
{
    const auto status = getStatusCode();
    return getOutcome() == Outcome::complete && status >= 200 && status <= 299;
}

BackgroundRequest::Outcome BackgroundRequest::runToEnd (const NetworkWait& hooks)
{
    const auto wait = hooks.wait ? hooks.wait : std::function<void (int)> (NetworkWait::runMessageLoopFor);

    start();

    while (! poll())
    {
        if (hooks.cancelRequested && hooks.cancelRequested())
            cancel();

        if (hooks.onPoll)
            hooks.onPoll (getBytesReceived(), getAnnouncedLength());

        wait (NetworkWait::pollIntervalMs);
    }

    if (hooks.onPoll)
        hooks.onPoll (getBytesReceived(), getAnnouncedLength());

    return getOutcome();
}

} // namespace tarvo
