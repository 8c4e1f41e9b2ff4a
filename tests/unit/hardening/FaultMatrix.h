#pragma once

// The faults a device can commit in each phase of a firmware transfer, and what the
// protocol makes of each: the table that both the transfer's and the wizard's fault
// tests run through.

#include <tarvo_firmware/tarvo_firmware.h>

#include "SimulatedBootLoader.h"
#include "SimulatedTiming.h"
#include "TestSupport.h"

namespace vexa::test::faults
{

using Kind = FrameFault::Kind;

inline const juce::String upgradePort = "Tarvo firmware upgrade 1.3";
inline const juce::String normalPort = "DorrenZuza";

/** Three write frames: a first, a middle and a last one. */
constexpr size_t imageSize = 3 * 512;

/** The waits run with 1 ms ticks instead of 33 ms. Only the tick's length changes: the
    transfer counts the same 150 ticks, gives a write the same two waits and looks at the
    same flags, so every decision is the one it takes at the real timing. */
constexpr int tickMs = 1, ticks = 150;
constexpr double waitMs = tickMs * ticks;

inline const juce::String notConnected = "Could not connect to hardware";
inline const juce::String notWritten = "Could not write new firmware";
inline const juce::String powerCycle = "Your firmware has been upgraded! Power off your unit and wait for 5 seconds, "
                                       "then turn back on for changes to take effect";

enum class Afterwards { inBootLoader, normal, gone };

struct Case
{
    const char* phase;
    juce::uint8 command;
    int writeIndex;
    Kind kind;
    juce::String message;      // empty: success
    const char* frames;        // commands the device received: C connect, E erase, W write, R reset
    Afterwards device;
};

inline const char* kindName (Kind kind)
{
    switch (kind)
    {
        case Kind::noAnswer:   return "no answer";
        case Kind::lateAnswer: return "late answer";
        case Kind::faultReply: return "fault reply";
        case Kind::vanish:     return "device vanishes";
    }
    return "?";
}

// Written from the protocol: a connect must be acknowledged; an erase need not be
// (the flags are cleared and the writes go on); each write must be acknowledged
// within two waits, else the transfer stops without a reset and the device stays in
// its boot loader; the reset need not be answered, but a fault reply there means the
// image is in and the unit wants a power cycle. A fault reply is no acknowledgement.
// A late answer arrives within the wait (for a write, within the second one).
inline const Case matrix[] =
{
    { "connect", 0x7f, 0, Kind::noAnswer,   notConnected, "C",      Afterwards::inBootLoader },
    { "connect", 0x7f, 0, Kind::lateAnswer, {},           "CEWWWR", Afterwards::normal },
    { "connect", 0x7f, 0, Kind::faultReply, notConnected, "C",      Afterwards::inBootLoader },
    { "connect", 0x7f, 0, Kind::vanish,     notConnected, "C",      Afterwards::gone },

    { "erase",   0x00, 0, Kind::noAnswer,   {},           "CEWWWR", Afterwards::normal },
    { "erase",   0x00, 0, Kind::lateAnswer, {},           "CEWWWR", Afterwards::normal },
    { "erase",   0x00, 0, Kind::faultReply, {},           "CEWWWR", Afterwards::normal },
    { "erase",   0x00, 0, Kind::vanish,     notWritten,   "CE",     Afterwards::gone },

    { "first write",  0x01, 0, Kind::noAnswer,   notWritten, "CEW",    Afterwards::inBootLoader },
    { "first write",  0x01, 0, Kind::lateAnswer, {},         "CEWWWR", Afterwards::normal },
    { "first write",  0x01, 0, Kind::faultReply, notWritten, "CEW",    Afterwards::inBootLoader },
    { "first write",  0x01, 0, Kind::vanish,     notWritten, "CEW",    Afterwards::gone },

    { "middle write", 0x01, 1, Kind::noAnswer,   notWritten, "CEWW",   Afterwards::inBootLoader },
    { "middle write", 0x01, 1, Kind::lateAnswer, {},         "CEWWWR", Afterwards::normal },
    { "middle write", 0x01, 1, Kind::faultReply, notWritten, "CEWW",   Afterwards::inBootLoader },
    { "middle write", 0x01, 1, Kind::vanish,     notWritten, "CEWW",   Afterwards::gone },

    { "last write",   0x01, 2, Kind::noAnswer,   notWritten, "CEWWW",  Afterwards::inBootLoader },
    { "last write",   0x01, 2, Kind::lateAnswer, {},         "CEWWWR", Afterwards::normal },
    { "last write",   0x01, 2, Kind::faultReply, notWritten, "CEWWW",  Afterwards::inBootLoader },
    { "last write",   0x01, 2, Kind::vanish,     notWritten, "CEWWW",  Afterwards::gone },

    { "reset",   0x02, 0, Kind::noAnswer,   {},           "CEWWWR", Afterwards::normal },
    { "reset",   0x02, 0, Kind::lateAnswer, {},           "CEWWWR", Afterwards::normal },
    { "reset",   0x02, 0, Kind::faultReply, powerCycle,   "CEWWWR", Afterwards::normal },
    { "reset",   0x02, 0, Kind::vanish,     {},           "CEWWWR", Afterwards::gone },
};

/** The boot loader of a case: quick to answer, except at the faulty frame. A late answer
    comes half-way through its wait, for a write a third into its second wait: late,
    and still with room to spare on a busy machine. */
inline BootLoaderBehaviour behaviourFor (const Case& c)
{
    BootLoaderBehaviour behaviour;
    behaviour.replyDelayMs = 0.5;
    behaviour.frameFault = FrameFault { c.command, c.writeIndex, c.kind,
                                        c.command == 0x01 ? 1.33 * waitMs : 0.5 * waitMs };
    return behaviour;
}

/** The transfer's timing for the cases: no pacing pauses (the simulated boot loader has
    no small receive buffer to protect) and the short ticks, each after the answers that
    are due (however busy the machine, an answer comes in its tick). The wizard's own pauses and
    looks run at a tenth: the simulated unit restarts within milliseconds, and the number
    of looks, which makes the wizard's decisions, stays. */
inline tarvo::TransferTiming shortTicks()
{
    tarvo::TransferTiming timing;
    timing.pacingPauseMs = -1;
    timing.tickMs = tickMs;
    timing.ticksPerWait = ticks;
    timing.wizardPauseScale = 0.1;
    timing.wait = waitSeeingDueAnswers;
    return timing;
}

} // namespace vexa::test::faults
