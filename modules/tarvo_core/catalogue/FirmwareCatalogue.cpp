namespace tarvo
{

namespace
{
    juce::String& overriddenBase()
    {
        static juce::String base;
        return base;
    }

    /** Lets the message loop run for a while when called on the message thread, so that
        the window keeps painting while the network is slow; sleeps elsewhere. */
    void waitRunningMessageLoop (int milliseconds)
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

    bool isSuccessStatus (int status) noexcept { return status >= 200 && status <= 299; }

    /** What the download thread reports, kept where the message thread can read it. The
        framework's task writes its own "finished" flag and byte count on that thread
        without synchronisation, so they are not polled; once its listener has said
        "finished", everything else the task holds is final and safe to read. */
    struct DownloadProgress final : juce::URL::DownloadTaskListener
    {
        void progress (juce::URL::DownloadTask*, juce::int64 bytesDownloaded, juce::int64) override
        {
            downloaded = bytesDownloaded;
        }

        void finished (juce::URL::DownloadTask*, bool) override
        {
            done = true;
        }

        std::atomic<juce::int64> downloaded { 0 };
        std::atomic<bool> done { false };
    };
}

//==============================================================================
namespace FirmwareServerAddress
{
    juce::String get()
    {
        const auto& base = overriddenBase();
        return base.isNotEmpty() ? base : juce::String (maker);
    }

    juce::URL resolve (const juce::String& relativePath)
    {
        return juce::URL (get() + relativePath);
    }

    juce::String catalogueFileFor (int productId)
    {
        const auto* row = ProductTable::find (productId);
        return row != nullptr ? row->catalogueFile : sharedCatalogueFile;
    }

    ScopedOverride::ScopedOverride (const juce::String& baseAddress)
        : previous (overriddenBase())
    {
        overriddenBase() = baseAddress.endsWithChar ('/') ? baseAddress : baseAddress + "/";
    }

    ScopedOverride::~ScopedOverride()
    {
        overriddenBase() = previous;
    }
}

//==============================================================================
bool Network::canConnectToWebsite (const juce::URL& address)
{
    for (int attempt = 0; attempt < reachabilityAttempts; ++attempt)
    {
        if (attempt > 0)
            waitRunningMessageLoop (50);

        int status = 0;
        const auto stream = address.createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                                                           .withConnectionTimeoutMs (reachabilityTimeoutMs)
                                                           .withNumRedirectsToFollow (maxRedirects)
                                                           .withStatusCode (&status));

        if (stream != nullptr && isSuccessStatus (status))
            return true;
    }

    return false;
}

//==============================================================================
juce::Result Product::fetchAvailableFirmwares (int productId, juce::ValueTree& firmwares)
{
    if (productId < 0 || productId == Product::unknown)
        return juce::Result::fail ("Cannot fetch firmware details for Unknown product");

    const auto address = FirmwareServerAddress::resolve (FirmwareServerAddress::catalogueFileFor (productId));

    if (! Network::canConnectToWebsite (address))
        return juce::Result::fail ("The firmware server is currently unavailable.");

    juce::MemoryBlock response;

    // A catalogue larger than any document the program reads is not read to its end.
    if (const auto stream = address.createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)))
        stream->readIntoMemoryBlock (response, (ssize_t) UntrustedXml::maxDocumentBytes + 1);

    return readAvailableFirmwares (productId, response, firmwares);
}

juce::Result Product::readAvailableFirmwares (int productId, const juce::MemoryBlock& catalogue, juce::ValueTree& firmwares)
{
    const auto document = UntrustedXml::parse (catalogue);

    if (document == nullptr)
        return juce::Result::fail ("Error connecting to server");

    auto tree = juce::ValueTree::fromXml (*document);

    if (! firmwares.isValid())
        return juce::Result::fail ("Could not read server response");

    firmwares = tree;

    // Every child of the root is an entry, whatever its element name; keep those for
    // this product in the catalogue's order (the first one is offered first). The others
    // go all at once: one by one, a catalogue of many entries would take minutes.
    juce::Array<juce::ValueTree> kept;

    for (const auto& entry : firmwares)
        if (entry.getProperty ("pid").toString().getIntValue() == productId)
            kept.add (entry);

    if (kept.size() != firmwares.getNumChildren())
    {
        firmwares.removeAllChildren (nullptr);

        for (const auto& entry : kept)
            firmwares.appendChild (entry, nullptr);
    }

    if (firmwares.getNumChildren() == 0)
        return juce::Result::fail ("No firmware matches in the server, please try again manually!");

    return juce::Result::ok();
}

//==============================================================================
juce::Result FirmwareDownload::download (const juce::URL& address, const juce::File& target, const Hooks& hooks)
{
    const auto wait = hooks.wait ? hooks.wait : std::function<void (int)> (waitRunningMessageLoop);

    if (hooks.onRunningChanged)
        hooks.onRunningChanged (true);

    bool ok = false;

    if (! address.isEmpty())
    {
        DownloadProgress progress;
        auto source = address; // the framework wants a mutable URL to start a download
        auto task = source.downloadToFile (target, juce::URL::DownloadTaskOptions().withListener (&progress));

        while (task != nullptr && ! progress.done)
        {
            if (hooks.onPoll)
                hooks.onPoll (progress.downloaded, task->getTotalLength());

            wait (pollIntervalMs);
        }

        // The framework's task takes whatever body the server sends, an error page too;
        // only a successful status means that the file is the firmware asked for.
        ok = task != nullptr && ! task->hadError() && isSuccessStatus (task->statusCode());

        if (ok && hooks.onPoll)
            hooks.onPoll (task->getLengthDownloaded(), task->getTotalLength());
    }

    if (hooks.onRunningChanged)
        hooks.onRunningChanged (false);

    return ok ? juce::Result::ok() : juce::Result::fail (failureMessage);
}

} // namespace tarvo
