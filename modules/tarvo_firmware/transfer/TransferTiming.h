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

    /** The wizard's own waits, as a factor on the program's values: the looks for a device
        that was just plugged in (1 s each, and the device chooser's 50 ms ones) and for the
        boot loader's port after the upgrade request (100 ms each), and the pauses before a
        request and after a transfer, in which the unit restarts. The number of looks stays the same, so the wizard takes the same
        decisions; tests whose simulated unit restarts in milliseconds shorten them. */
    double wizardPauseScale = 1.0;
};

/** The timing in use. */
const TransferTiming& transferTiming();

/** One of the wizard's waits: the program's `milliseconds` times the installed
    wizardPauseScale, running the message loop (sleep_ms). */
void wizardPause (int milliseconds);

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
