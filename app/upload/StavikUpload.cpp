#include "model/StavikImpl.h"
#include "upload/UploadMessages.h"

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
    sendMappingStream (*output, map, [] (int milliseconds) { juce::Thread::sleep (milliseconds); });

    return juce::Result::ok();   // the output closes here
}

void Stavik::Impl::sendMappingStream (tarvo::MidiOutputPort& output, const CtMap& map, const Pause& pause)
{
    const auto wait = [&pause] (int milliseconds)
    {
        if (pause)
            pause (milliseconds);
    };

    output.sendMessageNow (tarvo::makeWakeMessage());
    output.sendMessageNow (Messages::makeStart (tarvo::Product::dorrenZuza, map.getCtMode()));
    wait (2);

    // Every control in id order, its six bytes in three packets of two; the device
    // needs a millisecond after each packet to store it.
    for (int id = 1; id <= CtMap::numControls; ++id)
    {
        const auto descriptor = Messages::descriptorFor (map, id);

        for (size_t packet = 0; packet < descriptor.size(); packet += 2)
        {
            juce::MidiBuffer buffer;
            buffer.addEvent (tarvo::makeNibbleMessage (descriptor[packet]), 0);
            buffer.addEvent (tarvo::makeNibbleMessage (descriptor[packet + 1]), 0);
            sendMidiBuffer (output, buffer);
            wait (1);
        }
    }

    output.sendMessageNow (tarvo::makeWakeMessage());
    output.sendMessageNow (Messages::makeEnd());
    wait (1);
}

void Stavik::Impl::sendMidiBuffer (tarvo::MidiOutputPort& output, const juce::MidiBuffer& buffer)
{
    tarvo::sendMidiBuffer (output, buffer);
}
