/*
 * Client side of the firmware server: it picks the base address, checks that the server answers,
 * fetches and filters a product's catalogue, and downloads an image into a file. Each network step
 * is a BackgroundRequest run to its end under the caller's NetworkWait. Time-outs are read from
 * networkTiming() at call time, so a ScopedNetworkTiming alive then applies. The catalogue fetch
 * runs the reachability check, then its own GET, and hands the body to readAvailableFirmwares, or
 * an empty block when the request did not succeed.
 */
namespace tarvo
{

namespace
{
    juce::String& overriddenBase()
    {
        // Empty while no ScopedOverride is alive, which makes get() return the maker's address.
        static juce::String base;
        return base;
    }

    /** The wait of the hooks, or the message loop. */
    std::function<void (int)> waitOf (const NetworkWait& hooks)
    {
        // An empty wait hook falls back to the message loop, or a sleep off the message thread.
        return hooks.wait ? hooks.wait : std::function<void (int)> (NetworkWait::runMessageLoopFor);
    }

    bool cancelled (const NetworkWait& hooks)
    {
        return hooks.cancelRequested && hooks.cancelRequested();
    }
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
        // Plain concatenation, relying on the base ending in "/", as ScopedOverride ensures for
        // its addresses.
        return juce::URL (get() + relativePath);
    }

    juce::String catalogueFileFor (int productId)
    {
        const auto* row = ProductTable::find (productId);
        // A product without a row in the table gets the shared catalogue.
        return row != nullptr ? row->catalogueFile : sharedCatalogueFile;
    }

    // Keeps the address in force before it so the destructor can put that back. Nested overrides
    // therefore have to end in reverse order of creation.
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
bool Network::canConnectToWebsite (const juce::URL& address, const NetworkWait& hooks)
{
    BackgroundRequest::Options options;
    options.connectTimeoutMs = networkTiming().reachabilityTimeoutMs;
    options.stallTimeoutMs = networkTiming().reachabilityTimeoutMs;
    options.frameworkTimeout = true;
    options.maxRedirects = maxRedirects;

    // The cancel check runs before each attempt, so a cancel between attempts stops without
    // starting another request.
    for (int attempt = 0; attempt < reachabilityAttempts && ! cancelled (hooks); ++attempt)
    {
        if (attempt > 0)
            waitOf (hooks) (50);

        BackgroundRequest request (address, options);
        request.runToEnd (hooks);

        if (request.succeeded())
            return true;

        // A cancelled attempt ends the loop at once instead of counting as a failed try.
        if (request.getOutcome() == BackgroundRequest::Outcome::cancelled)
            return false;
    }

    return false;
}

//==============================================================================
juce::Result Product::fetchAvailableFirmwares (int productId, juce::ValueTree& firmwares)
{
    return fetchAvailableFirmwaresWaiting (productId, firmwares, {});
}

juce::Result fetchAvailableFirmwaresWaiting (int productId, juce::ValueTree& firmwares, const NetworkWait& hooks)
{
    if (productId < 0 || productId == Product::unknown)
        return juce::Result::fail ("Cannot fetch firmware details for Unknown product");

    const auto address = FirmwareServerAddress::resolve (FirmwareServerAddress::catalogueFileFor (productId));
    const auto reachable = Network::canConnectToWebsite (address, hooks);

    // Checked before reachability, so a cancel during the check reports cancelledMessage rather
    // than an unavailable server.
    if (cancelled (hooks))
        return juce::Result::fail (cancelledMessage);

    if (! reachable)
        return juce::Result::fail ("The firmware server is currently unavailable.");

    // A catalogue larger than any document the program reads is not read to its end.
    juce::MemoryOutputStream body;
    BackgroundRequest::Options options;
    options.connectTimeoutMs = networkTiming().connectTimeoutMs;
    options.stallTimeoutMs = networkTiming().stallTimeoutMs;
    options.body = &body;
    // The cap is the largest document UntrustedXml reads. A longer catalogue ends as tooLarge,
    // does not succeed, and so reaches the parser as an empty block.
    options.maxBodyBytes = (juce::int64) UntrustedXml::maxDocumentBytes;
    options.maxRedirects = Network::maxRedirects;

    BackgroundRequest request (address, options);

    if (request.runToEnd (hooks) == BackgroundRequest::Outcome::cancelled)
        return juce::Result::fail (cancelledMessage);

    // Whatever ended the request early (a time-out, a cut, too long a body) leaves no
    // document to read.
    juce::MemoryBlock response;

    if (request.succeeded())
        response = body.getMemoryBlock();

    // Every outcome but a cancel goes through here, so a failed request is reported from an empty
    // block.
    return Product::readAvailableFirmwares (productId, response, firmwares);
}

juce::Result Product::readAvailableFirmwares (int productId, const juce::MemoryBlock& catalogue, juce::ValueTree& firmwares)
{
    const auto document = UntrustedXml::parse (catalogue);

    if (document == nullptr)
        return juce::Result::fail ("Error connecting to server");

    auto tree = juce::ValueTree::fromXml (*document);

    if (! firmwares.isValid())
        return juce::Result::fail ("Could not read server response");

    // From here on the caller's tree is replaced, even when no entry matches below.
    firmwares = tree;

    // Every child of the root is an entry, whatever its element name; keep those for
    // this product in the catalogue's order (the first one is offered first). The others
    // go all at once: one by one, a catalogue of many entries would take minutes.
    juce::Array<juce::ValueTree> kept;

    for (const auto& entry : firmwares)
        if (entry.getProperty ("pid").toString().getIntValue() == productId)
            kept.add (entry);

    // Example: 40 entries, 3 with this pid. The other 37 go in one removeAllChildren and the 3 are
    // appended back in order. When all 40 match, the tree is left untouched.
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
    // Reported before any check, so the caller sees true and then false even for an empty address
    // or a target that cannot be opened.
    if (hooks.onRunningChanged)
        hooks.onRunningChanged (true);

    auto outcome = BackgroundRequest::Outcome::failed;
    bool ok = false;

    if (! address.isEmpty())
    {
        // Deleted first because the framework's file stream writes after any existing content
        // instead of truncating it.
        target.deleteFile();

        if (auto file = target.createOutputStream())
        {
            BackgroundRequest::Options options;
            options.connectTimeoutMs = networkTiming().connectTimeoutMs;
            options.stallTimeoutMs = networkTiming().stallTimeoutMs;
            options.body = file.get();
            // One byte under sizeLimit. With 0x200000 (2,097,152), a body of 2,097,151 bytes is
            // taken and one of 2,097,152 ends the request as tooLarge.
            options.maxBodyBytes = sizeLimit - 1;
            options.maxRedirects = Network::maxRedirects;

            NetworkWait wait;
            wait.wait = hooks.wait;
            wait.cancelRequested = hooks.cancelRequested;
            wait.onPoll = hooks.onPoll;

            BackgroundRequest request (address, options);
            outcome = request.runToEnd (wait);

            // The framework's stream takes whatever body the server sends, an error page
            // too; only a successful status means that the file is the firmware asked for.
            file->flush();
            // The flush comes first so that a write error in the buffered tail shows in the
            // stream's status.
            ok = request.succeeded() && file->getStatus().wasOk();
        }

        // Any failure, a cancel included, truncates the target to zero bytes, so no partial body
        // or error page is left behind.
        if (! ok)
            target.replaceWithData (nullptr, 0);
    }

    if (hooks.onRunningChanged)
        hooks.onRunningChanged (false);

    if (ok)
        return juce::Result::ok();

    // Only a cancel has its own text. Every other outcome, including tooLarge, timedOut and an
    // empty address, gives failureMessage.
    return juce::Result::fail (outcome == BackgroundRequest::Outcome::cancelled ? cancelledMessage : failureMessage);
}

} // namespace tarvo
