#pragma once

namespace tarvo
{

/** Where the maker's firmware server lives.

    Catalogues and firmware files are addressed relative to one base address, the root
    of the server, which always ends in "/". The program only ever talks to the maker's
    server; tests point the client at a server of their own with a ScopedOverride.
*/
namespace FirmwareServerAddress
{
    /** The root of the maker's firmware server. */
    inline constexpr const char* maker = "https://firmware.tarvo.example/";

    /** The base address in use: the maker's, unless a ScopedOverride is alive. */
    juce::String get();

    /** The base address followed by a path relative to it. */
    juce::URL resolve (const juce::String& relativePath);

    /** The catalogue's file name for a product (its row says): most models share
        "firmware.xml", two older ones have a catalogue of their own. */
    juce::String catalogueFileFor (int productId);

    /** Points the client at another server while it lives (tests). A missing final "/"
        is added. Overrides nest; message thread only. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (const juce::String& baseAddress);
        ~ScopedOverride();

    private:
        juce::String previous;

        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
}

namespace Network
{
    /** Whether the server answers at this address: up to 3 attempts, each a plain GET
        with a 2 s connection timeout following at most 5 redirects, that must end in a
        2xx status. Runs the message loop for 50 ms between attempts. Blocks. */
    bool canConnectToWebsite (const juce::URL& address);

    inline constexpr int reachabilityAttempts = 3;
    inline constexpr int reachabilityTimeoutMs = 2000;
    inline constexpr int maxRedirects = 5;
}

/** Fetches a firmware file from the server into a file on disk.

    The framework's download task does the transfer on its own thread while the calling
    (message) thread polls it, running the message loop between polls so that the window
    stays responsive. The hooks let the caller lock its UI and show progress.

    The upgrade wizard downloads the version chosen in a FirmwareSelectComponent into a
    temporary file that it keeps until the image is loaded, for example:

        temporary = std::make_unique<juce::TemporaryFile> ("");
        firmwareFile = temporary->getFile();
        Hooks hooks;
        hooks.onRunningChanged = [this] (bool running) { protectUI (running); if (! running) updateProgress (2); };
        hooks.wait = sleep_ms;
        if (FirmwareDownload::download (chooser.getDownloadUrl(), firmwareFile, hooks).wasOk()) ...
*/
class FirmwareDownload
{
public:
    struct Hooks
    {
        /** Called with true just before the download starts and with false once it has
            ended, whatever the outcome (also when it could not start). */
        std::function<void (bool running)> onRunningChanged;
        /** Called at each poll with the bytes received so far and the length the server
            announced (-1 when it announced none). */
        std::function<void (juce::int64 downloaded, juce::int64 total)> onPoll;
        /** Waits between two polls. By default the message loop runs for that long. */
        std::function<void (int milliseconds)> wait;
    };

    static constexpr int pollIntervalMs = 32;

    /** The text of a failed download. */
    static constexpr const char* failureMessage = "Could not download firmware file";

    /** Downloads the address into the target file (replacing it) with a plain GET.
        Fails with failureMessage when no download could be started, the transfer
        reported an error or ended short, or the server did not answer with a 2xx
        status (an error page is not a firmware image). */
    static juce::Result download (const juce::URL& address, const juce::File& target, const Hooks& hooks = {});
};

} // namespace tarvo
