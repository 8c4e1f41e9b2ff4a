/*
 * Routes all MIDI port access through one replaceable backend. midiBackend returns the installed
 * backend, or else a SystemMidiBackend built on first use, whose ports wrap and own JUCE devices.
 * ScopedMidiBackend installs a backend for its own lifetime and then restores the previous one.
 * Opening by name looks the name up in the backend's name list and passes the index to the
 * backend's index-based open. An unknown name or a failed open gives nullptr.
 */
namespace tarvo
{

std::unique_ptr<MidiOutputPort> MidiBackend::openOutput (const juce::String& name)
{
    // Exact match only. Inputs can also be matched case-insensitively.
    const auto index = getOutputNames().indexOf (name);
    return index >= 0 ? openOutput (index) : nullptr;
}

std::unique_ptr<MidiInputPort> MidiBackend::openInput (const juce::String& name,
                                                       juce::MidiInputCallback* callback,
                                                       bool ignoreCase)
{
    const auto index = getInputNames().indexOf (name, ignoreCase);
    return index >= 0 ? openInput (index, callback) : nullptr;
}

//==============================================================================
namespace
{
    // Null means the system backend. The pointer does not own the backend, so the installer must
    // keep it alive while it is installed.
    std::atomic<MidiBackend*> installedBackend { nullptr };

    class SystemOutputPort final : public MidiOutputPort
    {
    public:
        // Takes ownership of the opened device, which is released when the port is destroyed.
        explicit SystemOutputPort (std::unique_ptr<juce::MidiOutput> o) : output (std::move (o)) {}

        juce::String getName() const override                          { return output->getName(); }
        void sendMessageNow (const juce::MidiMessage& message) override { output->sendMessageNow (message); }
        void sendBlockNow (const juce::MidiBuffer& buffer) override     { output->sendBlockOfMessagesNow (buffer); }

    private:
        std::unique_ptr<juce::MidiOutput> output;
    };

    class SystemInputPort final : public MidiInputPort
    {
    public:
        explicit SystemInputPort (std::unique_ptr<juce::MidiInput> i) : input (std::move (i)) {}

        juce::String getName() const override { return input->getName(); }
        // The callback passed at open receives messages only between start and stop.
        void start() override                 { input->start(); }
        void stop() override                  { input->stop(); }

    private:
        std::unique_ptr<juce::MidiInput> input;
    };

    // Keeps the device-list order, so a name's index in the list is the index that openOutput and
    // openInput take.
    juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::StringArray names;
        for (const auto& device : devices)
            names.add (device.name);
        return names;
    }
}

MidiBackend& midiBackend()
{
    if (auto* backend = installedBackend.load())
        return *backend;

    // Built on the first call that finds no installed backend, and kept afterwards.
    static SystemMidiBackend systemBackend;
    return systemBackend;
}

void setMidiBackend (MidiBackend* backendToUse)
{
    installedBackend = backendToUse;
}

// Saves the backend installed before this one so that the destructor can restore it. Nested scopes
// therefore have to end in reverse order.
ScopedMidiBackend::ScopedMidiBackend (MidiBackend& backendToUse)
    : previous (installedBackend.load())
{
    setMidiBackend (&backendToUse);
}

ScopedMidiBackend::~ScopedMidiBackend()
{
    setMidiBackend (previous);
}

//==============================================================================
juce::StringArray SystemMidiBackend::getOutputNames() { return namesOf (juce::MidiOutput::getAvailableDevices()); }
juce::StringArray SystemMidiBackend::getInputNames()  { return namesOf (juce::MidiInput::getAvailableDevices()); }

std::unique_ptr<MidiOutputPort> SystemMidiBackend::openOutput (int index)
{
    const auto devices = juce::MidiOutput::getAvailableDevices();
    // Rejects negative and too-large indices. The device list is read again here rather than taken
    // from the earlier name list.
    if (! juce::isPositiveAndBelow (index, devices.size()))
        return nullptr;

    // openDevice can fail even for a listed device, which also gives nullptr.
    if (auto output = juce::MidiOutput::openDevice (devices[index].identifier))
        return std::make_unique<SystemOutputPort> (std::move (output));

    return nullptr;
}

std::unique_ptr<MidiInputPort> SystemMidiBackend::openInput (int index, juce::MidiInputCallback* callback)
{
    const auto devices = juce::MidiInput::getAvailableDevices();
    if (! juce::isPositiveAndBelow (index, devices.size()))
        return nullptr;

    if (auto input = juce::MidiInput::openDevice (devices[index].identifier, callback))
        return std::make_unique<SystemInputPort> (std::move (input));

    return nullptr;
}

} // namespace tarvo
