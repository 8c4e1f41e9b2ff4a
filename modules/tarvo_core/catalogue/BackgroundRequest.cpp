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
BackgroundRequest::BackgroundRequest (const juce::URL& addressToGet, const Options& optionsToUse)
    : juce::Thread ("firmware server request"),
      address (addressToGet),
      options (optionsToUse)
{
}

BackgroundRequest::~BackgroundRequest()
{
    cancel();
    stopThread (-1);
}

void BackgroundRequest::start()
{
    const auto now = juce::Time::getMillisecondCounter();
    startedAt = now;
    lastDataAt = now;

    if (! startThread())
    {
        end (Outcome::failed);
        finished = true;
    }
}

bool BackgroundRequest::poll()
{
    if (finished.load())
        return true;

    const auto now = juce::Time::getMillisecondCounter();

    if (! reading.load())
    {
        if (now - startedAt.load() > (juce::uint32) options.connectTimeoutMs)
            end (Outcome::timedOut);
    }
    else if (now - lastDataAt.load() > (juce::uint32) options.stallTimeoutMs)
    {
        end (Outcome::timedOut);
    }

    return finished.load();
}

void BackgroundRequest::cancel()
{
    end (Outcome::cancelled);
}

bool BackgroundRequest::succeeded() const noexcept
{
    const auto status = statusCode.load();
    return outcome.load() == Outcome::complete && status >= 200 && status <= 299;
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
            hooks.onPoll (received.load(), announced.load());

        wait (NetworkWait::pollIntervalMs);
    }

    if (hooks.onPoll)
        hooks.onPoll (received.load(), announced.load());

    return outcome.load();
}

void BackgroundRequest::end (Outcome result)
{
    auto expected = Outcome::running;

    if (! outcome.compare_exchange_strong (expected, result))
        return;

    signalThreadShouldExit();

    // The framework's stream gives up its connection at once when cancelled, also from
    // another thread; the blocked read returns once the stream notices (within a second).
    const juce::ScopedLock lock (streamLock);

    if (current != nullptr)
        current->cancel();
}

//==============================================================================
void BackgroundRequest::run()
{
    juce::WebInputStream stream (address, false);
    stream.withNumRedirectsToFollow (options.maxRedirects);

    if (options.frameworkTimeout)
        stream.withConnectionTimeout (options.connectTimeoutMs);

    bool started = false;

    {
        const juce::ScopedLock lock (streamLock);
        started = outcome.load() == Outcome::running;

        if (started)
            current = &stream;
    }

    if (started)
    {
        const auto result = transfer (stream);

        const juce::ScopedLock lock (streamLock);
        current = nullptr;
        end (result);
    }

    finished = true;
}

BackgroundRequest::Outcome BackgroundRequest::transfer (juce::WebInputStream& stream)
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

BackgroundRequest::Outcome BackgroundRequest::readBody (juce::WebInputStream& stream)
{
    if (announced.load() > options.maxBodyBytes)
        return Outcome::tooLarge;

    char buffer[readSize];

    while (! threadShouldExit())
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

        if (! options.body->write (buffer, (size_t) count))
            return Outcome::failed;

        received += count;
        lastDataAt = juce::Time::getMillisecondCounter();
    }

    return Outcome::cancelled;
}

} // namespace tarvo
