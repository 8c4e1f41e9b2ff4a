#pragma once

#include <tarvo_firmware/tarvo_firmware.h>

namespace vexa::test
{
    /** A transfer's wait in tests: first every answer of the simulated device whose time
        has come reaches the program, then the wait runs. The transfer's waits count ticks,
        so a busy machine that holds the delivery thread back cannot make an answer miss the
        wait it was due in, and a late answer still comes as late in ticks. */
    inline void waitSeeingDueAnswers (int milliseconds)
    {
        if (auto* midi = dynamic_cast<tarvo::VirtualMidiBackend*> (&tarvo::midiBackend()))
            midi->waitUntilDueDelivered();

        tarvo::sleep_ms (milliseconds);
    }
}
