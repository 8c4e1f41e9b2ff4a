#pragma once

namespace tarvo
{

/** An opened MIDI output. Closing happens when the object is destroyed. */
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;

    virtual juce::String getName() const = 0;
    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
    /** Sends every event of the buffer at once, ignoring their time stamps. */
    virtual void sendBlockNow (const juce::MidiBuffer& buffer) = 0;
};

/** An opened MIDI input. Its callback runs on a thread of the backend, never the message thread. */
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;

    virtual juce::String getName() const = 0;
    virtual void start() = 0;
    /** After stop() returns, the callback is not called any more. */
    virtual void stop() = 0;
};

/** Everything the program needs from the system's MIDI services.

    The program never talks to juce::MidiOutput or juce::MidiInput directly: it goes
    through the backend returned by midiBackend(), which is the operating system's
    unless a test or the simulator installed another one.
*/
class MidiBackend
{
public:
    virtual ~MidiBackend() = default;

    /** Names of the outputs, in the order the system reports them (duplicates kept). */
    virtual juce::StringArray getOutputNames() = 0;
    /** Names of the inputs, in the order the system reports them (duplicates kept). */
    virtual juce::StringArray getInputNames() = 0;

    /** Opens the output at this position of getOutputNames(); null when that fails. */
    virtual std::unique_ptr<MidiOutputPort> openOutput (int index) = 0;
    /** Opens the input at this position of getInputNames(); null when that fails. */
    virtual std::unique_ptr<MidiInputPort> openInput (int index, juce::MidiInputCallback* callback) = 0;

    /** Opens the first output whose name equals the given one exactly. */
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& name);
    /** Opens the first input whose name equals the given one, ignoring case if asked. */
    std::unique_ptr<MidiInputPort> openInput (const juce::String& name, juce::MidiInputCallback* callback,
                                              bool ignoreCase = false);
};

/** The backend in use: the framework's MIDI classes unless another one was installed. */
MidiBackend& midiBackend();

/** Installs a backend (not owned) for the whole process; nullptr goes back to the system's. */
void setMidiBackend (MidiBackend* backendToUse);

/** Installs a backend for the lifetime of this object, then restores the previous one. */
class ScopedMidiBackend
{
public:
    explicit ScopedMidiBackend (MidiBackend& backendToUse);
    ~ScopedMidiBackend();

private:
    MidiBackend* previous;
    JUCE_DECLARE_NON_COPYABLE (ScopedMidiBackend)
};

/** The operating system's MIDI ports, through juce::MidiOutput and juce::MidiInput. */
class SystemMidiBackend final : public MidiBackend
{
public:
    juce::StringArray getOutputNames() override;
    juce::StringArray getInputNames() override;
    std::unique_ptr<MidiOutputPort> openOutput (int index) override;
    std::unique_ptr<MidiInputPort> openInput (int index, juce::MidiInputCallback* callback) override;
    using MidiBackend::openOutput;
    using MidiBackend::openInput;
};

} // namespace tarvo
