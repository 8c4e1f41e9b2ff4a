/*
 * Prints, on standard output, a summary of what a simulated device decoded from a mapping upload:
 * the message count, the start message's fields with readable names, the descriptor count and
 * whether the end message came. Protocol errors go to standard error, one line each. The returned
 * verdict lets a caller choose its exit status.
 */
#include "DecodedUploadReport.h"

#include "mapping/ControllerMap.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    /** The name of the mode that the start message's mode byte picks; the two
        user-defined modes share a byte and so a name. */
    juce::String modeName (int modeByte)
    {
        // The first mode row with this start byte gives the name; a byte that no row uses prints
        // "unknown".
        if (const auto* row = ControlModes::firstWithStartByte (modeByte))
            return row->name;

        return "unknown";
    }

    juce::String protocolName (int protocol)
    {
        // A protocol number outside PtclName prints "unknown" instead of reading past the array.
        return juce::isPositiveAndBelow (protocol, (int) std::size (PtclName)) ? juce::String (PtclName[protocol]) : "unknown";
    }

    void printStart (const vexa::sim::SimulatedMappingDecoder::StartMessage& start)
    {
        // A trigger of 1 prints "Toggle"; any other value, 0 or not, prints "Trigger".
        std::cout << "  start:     " << vexa::sim::hexBytes (start.bytes) << "\n"
                  << "  product:   " << start.productId << "\n"
                  << "  mode:      " << start.modeByte << " (" << modeName (start.modeByte) << ")\n"
                  << "  protocol:  " << start.protocol << " (" << protocolName (start.protocol) << ")\n"
                  << "  trigger:   " << start.trigger << " (" << (start.trigger == 1 ? "Toggle" : "Trigger") << ")\n";
    }
}

bool reportDecodedUpload (const vexa::sim::SimulatedMappingDecoder& decoder, const juce::String& portName)
{
    const auto upload = decoder.lastUpload();
    const auto errors = decoder.protocolErrors();

    std::cout << "The simulated " << portName << " received " << decoder.getNumMessagesReceived() << " messages.\n";

    if (upload.startSeen)
        printStart (upload.start);
    else
        std::cout << "  no start message\n";

    // The descriptor count and the end line are printed even without a start message, so a partial
    // upload still shows how far it got.
    std::cout << "  controls:  " << (int) upload.descriptors.size() << " descriptors\n"
              << "  end:       " << (upload.endSeen ? "seen" : "missing") << "\n";

    if (errors.isEmpty())
        std::cout << "  no protocol errors\n";

    for (const auto& error : errors)
        std::cerr << "protocol error: " << error << "\n";

    // Both conditions are needed: a run with no errors but zero or two completed uploads still
    // returns false.
    return errors.isEmpty() && decoder.getNumCompletedUploads() == 1;
}

} // namespace vexa::cli
