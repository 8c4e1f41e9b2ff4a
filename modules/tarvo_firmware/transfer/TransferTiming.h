#pragma once

namespace tarvo
{

/** The timing of a firmware transfer.

    The defaults are what the maker's boot loaders need: their MIDI receive buffer holds
    only a few messages, so the transfer lets the message loop run for 1 ms after every
    second message, and a wait for an answer polls every 33 ms for at most 150 polls
    (about 5 seconds). The program never changes them. Tests and the simulator, whose
    simulated boot loader has no such buffer, shorten them for the time of a scope with
    ScopedTransferTiming, so that a 2 MiB image does not take twenty minutes to send.
*/
struct TransferTiming
{
    /** Message-loop time after every second message of a transfer; negative: no pause at all. */
    int pacingPauseMs = 1;
    /** One tick of a wait for an answer. */
    int tickMs = 33;
    /** Ticks before a wait gives up. */
    int ticksPerWait = 150;
    /** How the transfer waits, every pause and tick included. Empty: sleep_ms, which runs
        the message loop. A fuzz target whose simulated device answers on the sending
        thread, at once, has nothing to wait for and passes a function that returns. */
    std::function<void (int milliseconds)> wait;
};

/** The timing in use. */
const TransferTiming& transferTiming();

/** Installs another timing for the lifetime of this object, then restores the previous one. */
class ScopedTransferTiming
{
public:
    explicit ScopedTransferTiming (const TransferTiming& timingToUse);
    ~ScopedTransferTiming();

private:
    TransferTiming previous;
    JUCE_DECLARE_NON_COPYABLE (ScopedTransferTiming)
};

} // namespace tarvo
