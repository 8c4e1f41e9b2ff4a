/*
 * Holds one process-wide TransferTiming, read through transferTiming() and scaled into
 * wizardPause; ScopedTransferTiming swaps in another timing and restores its saved copy when
 * destroyed.
 */
namespace tarvo
{

namespace
{
    TransferTiming& installedTiming()
    {
        static TransferTiming timing;
        return timing;
    }
}

const TransferTiming& transferTiming()
{
    return installedTiming();
}

void wizardPause (int milliseconds)
{
    sleep_ms (juce::roundToInt (milliseconds * transferTiming().wizardPauseScale));
}

ScopedTransferTiming::ScopedTransferTiming (const TransferTiming& timingToUse)
    : previous (installedTiming())
{
    // Nested scopes unwind correctly only in reverse order, each restoring what it replaced.
    installedTiming() = timingToUse;
}

ScopedTransferTiming::~ScopedTransferTiming()
{
    installedTiming() = previous;
}

} // namespace tarvo
