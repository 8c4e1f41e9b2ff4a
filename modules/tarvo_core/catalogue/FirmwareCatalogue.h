#pragma once

#include "NetworkTiming.h"
#include "BackgroundRequest.h"
#include "DownloadFiles.h"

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
        2xx status. Runs the message loop for 50 ms between attempts. Each attempt runs on
        a thread of its own while the caller waits as `hooks` say (by default with the
        message loop running); a cancel ends the attempts. */
    bool canConnectToWebsite (const juce::URL& address, const NetworkWait& hooks = {});

    inline constexpr int reachabilityAttempts = 3;
    /** The program's time-out of an attempt (tests may shorten it: NetworkTiming). */
    inline constexpr int reachabilityTimeoutMs = NetworkTiming{}.reachabilityTimeoutMs;
    inline constexpr int maxRedirects = 5;
}

/** The product's catalogue as Product::fetchAvailableFirmwares reads it, with the
    reachability check and the catalogue's GET each on a thread of their own, bounded by
    the network timing (NetworkTiming.h), while the caller waits as `hooks` say. A cancel
    ends the fetch with cancelledMessage and leaves the tree as it was. */
juce::Result fetchAvailableFirmwaresWaiting (int productId, juce::ValueTree& firmwares, const NetworkWait& hooks);

/** The message of a fetch or a download that the user cancelled. */
inline constexpr const char* cancelledMessage = "Cancelled";

/** Fetches a firmware file from the server into a file on disk.

    The transfer runs on a thread of its own (BackgroundRequest) while the calling
    (message) thread polls it, running the message loop between polls so that the window
    stays responsive. The connect and stall time-outs of the network timing bound it, and
    it stops as soon as the body passes the largest image a transfer takes. The hooks let
    the caller lock its UI, show progress and cancel.

    The upgrade wizard downloads the version chosen in a FirmwareSelectComponent into a
    download file that it removes however the download ends, for example:

        ScopedDownloadFile temporary;
        Hooks hooks;
        hooks.onRunningChanged = [this] (bool running) { lockStepButtons (running); if (! running) updateProgress (2); };
        hooks.cancelRequested = [this] { return cancelRequested; };
        if (FirmwareDownload::download (chooser.getDownloadUrl(), temporary.getFile(), hooks).wasOk()) ...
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
        /** Asked at each poll; true cancels the download (it fails with cancelledMessage). */
        std::function<bool()> cancelRequested;
    };

    static constexpr int pollIntervalMs = NetworkWait::pollIntervalMs;

    /** The smallest body refused: the transfer takes images below 2 MiB, so a download
        stops as soon as it reaches this size. */
    static constexpr juce::int64 sizeLimit = 0x200000;

    /** The text of a failed download. */
    static constexpr const char* failureMessage = "Could not download firmware file";

    /** Downloads the address into the target file (replacing it) with a plain GET.
        Fails with failureMessage when no download could be started, the transfer
        reported an error or ended short, the server did not answer with a 2xx status
        (an error page is not a firmware image), did not answer in time or stalled, or
        the body reached sizeLimit; with cancelledMessage when the hooks cancelled it.
        A failed or cancelled download leaves the target empty. */
    static juce::Result download (const juce::URL& address, const juce::File& target, const Hooks& hooks = {});
};

} // namespace tarvo
