#include "upload/MappingUpload.h"
#include "upload/MappingStream.h"
#include "upload/OutgoingTraffic.h"

namespace
{
    /** The device's output, reporting every message it passes on to whoever watches the
        traffic (the device monitor). */
    class ReportingOutput final : public tarvo::MidiOutputPort
    {
    public:
        explicit ReportingOutput (tarvo::MidiOutputPort& outputToUse) : output (outputToUse) {}

        juce::String getName() const override   { return output.getName(); }

        void sendMessageNow (const juce::MidiMessage& message) override
        {
            output.sendMessageNow (message);
            OutgoingTraffic::messageSent (message);
        }

        void sendBlockNow (const juce::MidiBuffer& buffer) override
        {
            output.sendBlockNow (buffer);
            for (const auto metadata : buffer)
                OutgoingTraffic::messageSent (metadata.getMessage());
        }

    private:
        tarvo::MidiOutputPort& output;
    };
}

juce::Result MappingUpload::sendTo (const juce::String& name, const WorkingTables& tables, const CtMap& map,
                                    int triggerMode)
{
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
    ReportingOutput reported (*output);
    OutgoingTraffic::uploadStarted();
    MappingStream::write (reported, tables, map, [] (int milliseconds) { juce::Thread::sleep (milliseconds); }, triggerMode);
    OutgoingTraffic::uploadEnded();

    return juce::Result::ok();   // the output closes here
}
