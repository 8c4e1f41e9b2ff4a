/*
 * Holds the one timing the client reads in a function-local static. ScopedNetworkTiming copies the
 * installed values, overwrites them, and copies them back on destruction, so scopes must end in
 * reverse order.
 */
namespace tarvo
{

namespace
{
    NetworkTiming& installedNetworkTiming()
    {
        static NetworkTiming timing;
        return timing;
    }
}

const NetworkTiming& networkTiming()
{
    return installedNetworkTiming();
}

ScopedNetworkTiming::ScopedNetworkTiming (const NetworkTiming& timingToUse)
    : previous (installedNetworkTiming())
{
    installedNetworkTiming() = timingToUse;
}

ScopedNetworkTiming::~ScopedNetworkTiming()
{
    installedNetworkTiming() = previous;
}

} // namespace tarvo
