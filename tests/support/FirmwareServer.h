#pragma once

#include <tarvo_core/tarvo_core.h>

namespace vexa::test
{

/** The test stand-in for the maker's firmware server (firmware_server.py beside this
    file) on a free port of 127.0.0.1, serving the files of a folder. Stopped with the
    object. See the script for the path prefixes that make it misbehave.
*/
class FirmwareServer
{
public:
    explicit FirmwareServer (const juce::File& rootFolder);
    ~FirmwareServer();

    bool isRunning() const noexcept { return port > 0; }
    int getPort() const noexcept { return port; }

    /** "http://127.0.0.1:PORT/" followed by the path (no leading slash; a folder path
        ends in "/"): a base address the catalogue client can be pointed at. */
    juce::String baseAddress (const juce::String& path = {}) const;
    /** The base address followed by the path (without a leading slash). */
    juce::URL url (const juce::String& path) const;
    /** How many requests asked for exactly this path (prefixes included) so far. */
    int requestCount (const juce::String& path) const;

    /** "http://127.0.0.1:PORT/" on a port where nothing listens: connections are
        refused at once, so unreachable-server cases cost no time-outs. */
    static juce::String refusingAddress();

private:
    juce::ChildProcess process;
    int port = 0;
};

} // namespace vexa::test
