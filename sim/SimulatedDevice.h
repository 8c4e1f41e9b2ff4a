#pragma once

#include "SimulatedBootLoader.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vexa::sim
{

/** A Dorren Zave (or another of the maker's models) on a VirtualMidiBackend.

    In normal operation it has an output and an input port named after the model
    ("DorrenZuza"). Every message the program sends to its output goes to the normal-mode
    receiver (see setNormalModeReceiver), except the firmware-upgrade request for the
    device's upgrade id: on that request the device restarts into its boot loader. Its
    normal ports vanish and an output and an input named "Tarvo firmware upgrade 1.3"
    appear; what the program sends there goes to the SimulatedBootLoader, whose answers
    arrive on the upgrade-mode input on the backend's delivery thread after the loader's
    reply delay. On the reset command the device restarts again and its normal ports come
    back.

    All public functions may be called from any thread. Port changes happen on the
    device's own thread after `restartDelayMs`, as a real device needs a moment to
    re-enumerate; tests wait for them with the message loop running.
*/
class SimulatedDevice
{
public:
    struct Options
    {
        juce::String normalPortName = "DorrenZuza";
        juce::String upgradePortName = "Tarvo firmware upgrade 1.3";
        /** The id the device's upgrade request has to carry (the Dorren Zave: 179). */
        int upgradeId = 179;
        /** Time from a request or a reset to the new ports. */
        double restartDelayMs = 20.0;
        /** Start in the boot loader (a device left in upgrade mode by an earlier attempt). */
        bool startInBootLoader = false;
        /** Keep the raw bytes of every message received in upgrade mode. */
        bool recordUpgradeTraffic = false;
        SimulatedBootLoader::Behaviour bootLoader;
    };

    enum class Mode { normal, bootLoader, restarting, gone };

    /** Receives, on the sending thread, each message the program sent to the normal-mode
        output. This is where a decoder of the mapping upload plugs in. */
    using NormalModeReceiver = std::function<void (const juce::MidiMessage&)>;

    explicit SimulatedDevice (tarvo::VirtualMidiBackend& backend);
    SimulatedDevice (tarvo::VirtualMidiBackend& backend, Options options);
    ~SimulatedDevice();

    void setNormalModeReceiver (NormalModeReceiver receiver);

    /** Sends a message to the program on the device's normal-mode input. */
    void sendFromNormalPort (const juce::MidiMessage& message, double delayMs = 0.0);

    /** Changes the boot loader's behaviour (takes effect for the next message). */
    void setBootLoaderBehaviour (const SimulatedBootLoader::Behaviour& behaviour);

    Mode getMode() const;
    int getNumUpgradeRequests() const;
    /** How often the device left its boot loader on a reset. */
    int getNumResets() const;

    // What the boot loader decoded (copies, taken under the lock).
    std::vector<juce::uint8> receivedImage() const;
    std::vector<SimulatedBootLoader::Frame> receivedFrames() const;
    juce::StringArray protocolErrors() const;
    std::vector<juce::uint8> upgradeTraffic() const;

private:
    void receiveNormal (const juce::MidiMessage& message);
    void receiveUpgrade (const juce::MidiMessage& message);
    bool isUpgradeRequest (const juce::MidiMessage& message) const;

    void showNormalPorts();
    void showUpgradePorts();
    void removePorts();
    void schedule (double delayMs, std::function<void()> task);
    void runTasks();

    tarvo::VirtualMidiBackend& midi;
    const Options options;

    mutable std::mutex lock;
    Mode mode = Mode::normal;
    int outputId = 0, inputId = 0;
    NormalModeReceiver normalReceiver;
    SimulatedBootLoader bootLoader;
    int upgradeRequests = 0, resets = 0;
    std::vector<juce::uint8> traffic;

    struct Task
    {
        std::chrono::steady_clock::time_point due;
        std::function<void()> run;
    };

    std::mutex taskLock;
    std::condition_variable taskWake;
    std::vector<Task> tasks;
    bool quitting = false;
    std::thread taskThread;
};

} // namespace vexa::sim
