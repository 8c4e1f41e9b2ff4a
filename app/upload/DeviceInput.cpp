#include "upload/DeviceInput.h"

namespace DeviceInput
{

namespace
{
    /** The name without letter case and without the words that tell in from out. */
    juce::String pairingKey (const juce::String& name)
    {
        juce::StringArray words;
        words.addTokens (name.toLowerCase(), " \t()[]-_", {});
        words.removeEmptyStrings();

        for (const auto* word : { "in", "out", "input", "output" })
            words.removeString (word);

        return words.joinIntoString (" ");
    }
}

juce::Array<int> pairedInputs (const juce::String& outputName, const juce::StringArray& inputNames)
{
    juce::Array<int> found;

    if (outputName.trim().isEmpty())
        return found;

    for (int i = 0; i < inputNames.size(); ++i)
        if (inputNames[i] == outputName)
            found.add (i);

    const auto key = pairingKey (outputName);

    if (key.isNotEmpty())
        for (int i = 0; i < inputNames.size(); ++i)
            if (! found.contains (i) && pairingKey (inputNames[i]) == key)
                found.add (i);

    return found;
}

Port::Port (Handler handlerToUse)
    : handler (std::move (handlerToUse))
{
}

Port::~Port()
{
    close();
}

bool Port::openFor (const juce::String& outputName)
{
    close();

    // No output chosen: the system's MIDI services are not even asked.
    if (outputName.trim().isEmpty())
        return false;

    auto& midi = tarvo::midiBackend();
    const auto names = midi.getInputNames();

    for (auto index : pairedInputs (outputName, names))
    {
        input = midi.openInput (index, this);

        // The list may have changed between reading and opening.
        if (input != nullptr && pairingKey (input->getName()) == pairingKey (outputName))
        {
            input->start();
            return true;
        }

        input = nullptr;
    }

    return false;
}

void Port::close()
{
    if (input != nullptr)
        input->stop();   // after this the callback is not called any more

    input = nullptr;
}

void Port::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    handler (message);
}

} // namespace DeviceInput
