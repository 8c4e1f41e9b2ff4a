#pragma once

namespace tarvo
{

/** Runs a firmware transfer with a device in its boot loader.

    The wizard owns one. It is started on the upgrade-mode port, loaded with the image
    and then sends it (sendProgram) from the message thread, waiting with the message loop
    running. The device's answers arrive on the MIDI input thread, which only sets the
    acknowledgement flags; the message thread polls them.
*/
class FirmwareUpgradeComponent::MidiInputHandler final : public juce::MidiInputCallback
{
public:
    /** No ports open, no image; the product id is the owner's current one. */
    explicit MidiInputHandler (FirmwareUpgradeComponent& owner);
    ~MidiInputHandler() override;

    /** Opens the upgrade-mode port: the input whose name equals it ignoring case, the
        output whose name equals it exactly (first match each). A side that is not found
        stays closed. */
    void start (const juce::String& portName);
    /** Closes both ports; the input stops first, so no callback runs afterwards. */
    void stop();
    /** Both ports are open. */
    bool isOpen() const noexcept { return input != nullptr && output != nullptr; }

    /** Loads a firmware image; a file that cannot be read leaves the size at 0. */
    void openProgram (const juce::File& file);
    /** Connects, erases, writes the image and resets the device. */
    juce::Result sendProgram();

    /** Asks a running sendProgram to stop at the next frame boundary: the frame on its
        way goes out whole, no further one follows, and sendProgram fails with
        stoppedMessage. A unit stopped after its connect stays in its boot loader (with
        part of the image once the writes have begun). A stop asked for before
        sendProgram starts has no effect on it. */
    void requestStop() noexcept { stopRequested = true; }
    static constexpr const char* stoppedMessage = "The upgrade was stopped.";

    int getProductId() const noexcept { return productId; }
    void resetStatusBits();

    juce::uint64 getProgramSize() const noexcept  { return size; }

    /** The acknowledgement flags as the message thread sees them now. */
    struct StatusBits
    {
        bool reset = false, write = false, erase = false, connect = false, fault = false;
        bool operator== (const StatusBits& o) const noexcept
        {
            return reset == o.reset && write == o.write && erase == o.erase && connect == o.connect && fault == o.fault;
        }
    };
    StatusBits getStatusBits() const noexcept;

    // juce::MidiInputCallback (MIDI input thread)
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;
    void handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) override;

private:
    using Flag = std::atomic<juce::uint8>;

    void transmitCommandFrame (const CommandFrame& frame);
    void sendPaced (const juce::MidiMessage& message);
    void sendPacedInBlock (const juce::MidiMessage& message);
    void pace();
    /** Every wait of a transfer: sleep_ms unless the transfer timing says otherwise. */
    void wait (int milliseconds);
    bool waitFor (const Flag& flag, const Flag* orThisOne = nullptr);
    juce::Result fail (const juce::String& message);
    juce::Result stopped();

    // The stages of a transfer, in order; `total` is what the progress bar counts to.
    bool sendConnect (int total);
    void sendErase (int total);
    bool sendImage (int total);
    juce::Result sendReset();

    FirmwareUpgradeComponent& owner;
    std::unique_ptr<MidiInputPort> input;
    std::unique_ptr<MidiOutputPort> output;
    juce::HeapBlock<juce::uint8> image;
    juce::uint64 size = 0;
    int productId;

    Flag resetAcknowledged { 0 }, writeAcknowledged { 0 }, eraseAcknowledged { 0 },
         connectAcknowledged { 0 }, fault { 0 };

    int pacingCounter = 0;
    bool stopRequested = false;
    juce::MidiBuffer oneEvent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiInputHandler)
};

} // namespace tarvo
