#pragma once

// What the tests of a misbehaving firmware server measure: how long the message thread
// went without handling its events, what the process keeps in memory, and the short
// network timing that makes a server that never answers cost a fraction of a second.

#include "CatalogueFixture.h"

#include <memory>
#include <optional>

namespace vexa::test
{

/** Watches the message thread through a wait. The message posted when the watch starts
    is handled only if the message loop runs during the wait: a wait that blocks the
    thread returns before it is handled. That is the check, as it holds on a machine of
    any speed. The timer every 10 ms gives the figure: the longest gap between two of
    its calls is the longest time the window could not repaint or answer a key. */
class MessageThreadWatch final : private juce::Timer
{
public:
    MessageThreadWatch() : last (now())
    {
        juce::MessageManager::callAsync ([answered = answered] { *answered = true; });
        startTimer (10);
    }

    ~MessageThreadWatch() override { stopTimer(); }

    bool answeredDuringTheWait() const { return *answered; }
    double longestGapMs() const { return juce::jmax (longest, now() - last); }

private:
    void timerCallback() override
    {
        const auto t = now();
        longest = juce::jmax (longest, t - last);
        last = t;
    }

    static double now() { return juce::Time::getMillisecondCounterHiRes(); }

    std::shared_ptr<bool> answered = std::make_shared<bool> (false);
    double last, longest = 0.0;
};

/** Time-outs a test server can outlast quickly: 600 ms to get an answer going, 400 ms
    without data, 600 ms for each of the reachability check's three attempts. Each case
    that waits for one ends within about a second more (the framework's stream notices a
    cancel within a second). Only cases that must end in a time-out use them: on a busy
    machine a healthy transfer can pause that long, so the others keep the program's own
    time-outs. The check's own 2 s attempts run at the real timing in
    CatalogueTest.AServerSlowerThanTheConnectionTimeOutIsUnreachable. */
inline tarvo::NetworkTiming shortNetworkTiming()
{
    tarvo::NetworkTiming timing;
    timing.connectTimeoutMs = 600;
    timing.stallTimeoutMs = 400;
    timing.reachabilityTimeoutMs = 600;
    return timing;
}

/** A hang guard: ten times the longest wait a case may take (a time-out, the framework
    noticing the cancel, the reachability check's own attempts). */
constexpr double serverWaitGuardMs = 10 * (3 * 2000.0 + 600 + 1000);

} // namespace vexa::test
