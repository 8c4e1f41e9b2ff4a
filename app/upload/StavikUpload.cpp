#include "model/StavikImpl.h"
#include "upload/MappingStream.h"

juce::Result Stavik::sendCurrMappings()
{
    return impl->sendCurrMappings();
}

juce::Result Stavik::Impl::sendCurrMappings()
{
    const CtMap map (currentMap);
    const auto name = currentOutputDevice;

    if (name.isEmpty())
        return juce::Result::fail ("No device selected");

    auto& midi = tarvo::midiBackend();
    const int index = midi.getOutputNames().indexOf (name);   // exact, first match

    if (index < 0)
        return juce::Result::fail (name + ": device does not exist");

    auto output = midi.openOutput (index);

    // Ports come and go while we look: if the list changed between reading it and
    // opening, the index may now lead to another device, which must not get the map.
    if (output == nullptr || output->getName() != name)
        return juce::Result::fail (name + ": could not open device");

    const tarvo::ScopedPreciseSleep onTime;
    MappingStream::write (*output, map, [] (int milliseconds) { juce::Thread::sleep (milliseconds); });

    return juce::Result::ok();   // the output closes here
}
