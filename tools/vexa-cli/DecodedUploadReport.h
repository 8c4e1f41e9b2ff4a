#pragma once

#include "SimulatedMappingDecoder.h"

namespace vexa::cli
{
    /** Prints what the simulated device took in (its protocol errors to standard error);
        true when it saw exactly one faultless upload. */
    bool reportDecodedUpload (const vexa::sim::SimulatedMappingDecoder& decoder, const juce::String& portName);
}
