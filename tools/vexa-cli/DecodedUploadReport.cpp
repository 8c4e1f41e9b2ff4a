#include "DecodedUploadReport.h"

#include "mapping/ControllerMap.h"

#include <iostream>

namespace vexa::cli
{

namespace
{
    /** The start message carries the mode's position in the editor's mode selector, plus
        one; the two user-defined modes share a position and so a name. */
    juce::String modeName (int modeByte)
    {
        for (int type = 0; CtMode::slugForType (type).isNotEmpty(); ++type)
            if (CtMode (type).getIndex() + 1 == modeByte)
                return CtMode (type).getName();

        return "unknown";
    }

    juce::String protocolName (int protocol)
    {
        return juce::isPositiveAndBelow (protocol, (int) std::size (PtclName)) ? juce::String (PtclName[protocol]) : "unknown";
    }

    void printStart (const vexa::sim::SimulatedMappingDecoder::StartMessage& start)
    {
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

    std::cout << "  controls:  " << (int) upload.descriptors.size() << " descriptors\n"
              << "  end:       " << (upload.endSeen ? "seen" : "missing") << "\n";

    if (errors.isEmpty())
        std::cout << "  no protocol errors\n";

    for (const auto& error : errors)
        std::cerr << "protocol error: " << error << "\n";

    return errors.isEmpty() && decoder.getNumCompletedUploads() == 1;
}

} // namespace vexa::cli
