#pragma once

#include <functional>

#include <tarvo_core/tarvo_core.h>

/** The device's MIDI input, paired with the output chosen for uploads.

    A device shows an input and an output under the same name, or with "in" and "out"
    in it. pairedInputs() lists the inputs that fit an output name: the one with the very
    same name first, then those whose names equal it once letter case and the words
    "in", "out", "input", "output" are set aside, in the system's order. */
namespace DeviceInput
{
    juce::Array<int> pairedInputs (const juce::String& outputName, const juce::StringArray& inputNames);

    /** The input of a device, open while the object lives; messages reach the handler
        on the backend's MIDI thread. */
    class Port final : private juce::MidiInputCallback
    {
    public:
        using Handler = std::function<void (const juce::MidiMessage&)>;

        explicit Port (Handler handler);
        ~Port() override;

        /** Closes what was open, then opens the input paired with the output (none for
            an empty name). True when an input is open. */
        bool openFor (const juce::String& outputName);
        void close();

        bool isOpen() const noexcept             { return input != nullptr; }
        juce::String getName() const             { return input != nullptr ? input->getName() : juce::String(); }

    private:
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override;

        Handler handler;
        std::unique_ptr<tarvo::MidiInputPort> input;
    };
}
