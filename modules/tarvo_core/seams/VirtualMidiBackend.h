#pragma once

namespace tarvo
{

/** MIDI ports that live inside this process.

    Tests and the simulated device create ports here and remove them at any moment,
    the way a USB device comes and goes. Ports are listed in the order they were added.
    What the program sends to a virtual output reaches the port's receiver at once, on
    the sending thread. What a port's owner sends to a virtual input is delivered to
    the program's callback on a delivery thread of the backend, as the operating
    system's MIDI thread would do it.
*/
class VirtualMidiBackend final : public MidiBackend
{
public:
    using Receiver = std::function<void (const juce::MidiMessage&)>;

    VirtualMidiBackend();
    ~VirtualMidiBackend() override;

    /** Adds an output port the program can open; returns its id. */
    int addOutput (const juce::String& name, Receiver receiver = {});
    /** Adds an input port the program can open; returns its id. */
    int addInput (const juce::String& name);
    /** Takes a port away: it leaves the lists, and handles opened on it go dead. */
    void removePort (int portId);
    /** Whether the port with this id is still there. */
    bool hasPort (int portId) const;

    /** Queues a message for the program on an input port, delivered after the delay. */
    void sendToInput (int portId, const juce::MidiMessage& message, double delayMs = 0.0);
    /** Blocks until every message queued so far has been delivered (or dropped). */
    void waitUntilDelivered();
    /** Blocks until every message whose delay is over by now has been delivered: a test's
        wait then sees each answer once its time has come, however busy the machine. */
    void waitUntilDueDelivered();

    /** Handles the program holds open right now (tests check that it closes what it opened). */
    int getNumOpenOutputs() const;
    int getNumOpenInputs() const;

    juce::StringArray getOutputNames() override;
    juce::StringArray getInputNames() override;
    std::unique_ptr<MidiOutputPort> openOutput (int index) override;
    std::unique_ptr<MidiInputPort> openInput (int index, juce::MidiInputCallback* callback) override;
    using MidiBackend::openOutput;
    using MidiBackend::openInput;

    struct Port;
    struct OpenInput;

private:
    class Delivery;
    class OutputHandle;
    class InputHandle;

    mutable std::mutex portsLock;
    std::vector<std::shared_ptr<Port>> ports;
    int nextId = 1;
    std::shared_ptr<std::atomic<int>> openOutputs, openInputs;
    std::unique_ptr<Delivery> delivery;

    std::shared_ptr<Port> findPort (int portId) const;
    std::shared_ptr<Port> portAt (bool isOutput, int index) const;

    JUCE_DECLARE_NON_COPYABLE (VirtualMidiBackend)
};

} // namespace tarvo
