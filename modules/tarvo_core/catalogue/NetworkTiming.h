#pragma once

namespace tarvo
{

/** How long the firmware client waits for the server.

    A server may accept the connection and never answer, or stop in the middle of a
    file: every wait ends. The request gets `connectTimeoutMs` to connect and get its
    answer going, then each piece of the body has to arrive within `stallTimeoutMs` of
    the one before. The program never changes the values; tests shorten them for the
    time of a scope with ScopedNetworkTiming, so that a server that never answers costs
    a fraction of a second instead of half a minute.
*/
struct NetworkTiming
{
    int connectTimeoutMs = 10000;
    int stallTimeoutMs = 15000;
    /** Each attempt of the reachability check (Network::canConnectToWebsite) gets this
        long to connect and to receive each piece of its answer. */
    int reachabilityTimeoutMs = 2000;
};

/** The timing in use. */
const NetworkTiming& networkTiming();

/** Installs another timing for the lifetime of this object, then restores the previous one. */
class ScopedNetworkTiming
{
public:
    explicit ScopedNetworkTiming (const NetworkTiming& timingToUse);
    ~ScopedNetworkTiming();

private:
    NetworkTiming previous;
    JUCE_DECLARE_NON_COPYABLE (ScopedNetworkTiming)
};

} // namespace tarvo
