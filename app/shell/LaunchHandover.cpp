/*
 * Decides whether this launch runs the editor by polling the lock and trying to hand the command
 * line over until one succeeds or patience runs out; after a handover it watches the lock briefly
 * in case that editor is leaving.
 */
#include "shell/LaunchHandover.h"

bool LaunchHandover::shouldRunEditor (SingleInstanceLock& lock, const Notify& notifyRunningEditor) const
{
    using Outcome = SingleInstanceLock::Outcome;
    const auto giveUpAt = juce::Time::getMillisecondCounter() + (juce::uint32) patienceMs;

    for (;;)
    {
        if (lock.tryAcquire() != Outcome::heldByAnotherInstance)
            return true;

        if (notifyRunningEditor != nullptr && notifyRunningEditor())
        {
            // Handed over; unless the editor that got it is just leaving.
            const auto watchUntil = juce::Time::getMillisecondCounter() + (juce::uint32) graceMs;

            while (juce::Time::getMillisecondCounter() < watchUntil)
            {
                juce::Thread::sleep (pollMs);

                if (lock.tryAcquire() != Outcome::heldByAnotherInstance)
                    return true;
            }

            // The lock stayed taken throughout the grace period, so the running editor keeps the
            // command line.
            return false;
        }

        // Checked only after a failed attempt, so even patienceMs of 0 tries once.
        if (juce::Time::getMillisecondCounter() >= giveUpAt)
            return false;

        juce::Thread::sleep (pollMs);
    }
}
