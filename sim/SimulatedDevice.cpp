/*
 * Plays a device on a virtual MIDI backend that shows either a normal-mode or an upgrade-mode pair
 * of ports. An upgrade request on the normal port, or a reset the boot loader answers with
 * leaveBootLoader, sets the restarting mode and schedules the port swap on a task thread. That
 * thread runs each task once its due time passes. `lock` guards the mode, ports, counters and boot
 * loader, and `taskLock` guards the queue; schedule is called with `lock` held.
 */
#include "SimulatedDevice.h"

namespace vexa::sim
{

SimulatedDevice::SimulatedDevice (tarvo::VirtualMidiBackend& backend)
    : SimulatedDevice (backend, Options())
{
}

SimulatedDevice::SimulatedDevice (tarvo::VirtualMidiBackend& backend, Options optionsToUse)
    : midi (backend), options (std::move (optionsToUse)), bootLoader (options.bootLoader)
{
    // The task thread starts before any port exists. The ports are then shown under `lock`, as the
    // port functions expect.
    taskThread = std::thread ([this] { runTasks(); });

    const std::lock_guard<std::mutex> guard (lock);
    if (options.startInBootLoader)
        showUpgradePorts();
    else
        showNormalPorts();
}

SimulatedDevice::~SimulatedDevice()
{
    {
        const std::lock_guard<std::mutex> guard (taskLock);
        // Set under taskLock so that runTasks cannot miss it between its check and its wait.
        quitting = true;
    }
    taskWake.notify_all();
    // Joining first means no scheduled port change can run during or after the removal below.
    taskThread.join();

    const std::lock_guard<std::mutex> guard (lock);
    removePorts();
}

//==============================================================================
void SimulatedDevice::setNormalModeReceiver (NormalModeReceiver receiver)
{
    const std::lock_guard<std::mutex> guard (lock);
    normalReceiver = std::move (receiver);
}

void SimulatedDevice::sendFromNormalPort (const juce::MidiMessage& message, double delayMs)
{
    const std::lock_guard<std::mutex> guard (lock);
    if (mode == Mode::normal)
        midi.sendToInput (inputId, message, delayMs);
}

void SimulatedDevice::setBootLoaderBehaviour (const SimulatedBootLoader::Behaviour& behaviour)
{
    const std::lock_guard<std::mutex> guard (lock);
    bootLoader.behaviour = behaviour;
}

SimulatedDevice::Mode SimulatedDevice::getMode() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return mode;
}

int SimulatedDevice::getNumUpgradeRequests() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return upgradeRequests;
}

int SimulatedDevice::getNumResets() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return resets;
}

std::vector<juce::uint8> SimulatedDevice::receivedImage() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return bootLoader.image();
}

std::vector<SimulatedBootLoader::Frame> SimulatedDevice::receivedFrames() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return bootLoader.frames();
}

juce::StringArray SimulatedDevice::protocolErrors() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return bootLoader.protocolErrors();
}

std::vector<juce::uint8> SimulatedDevice::upgradeTraffic() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return traffic;
}

//==============================================================================
bool SimulatedDevice::isUpgradeRequest (const juce::MidiMessage& message) const
{
    // F0 1D 03 hi lo 00 7F 7F|7E F7, or the short form F0 1D 03 hi lo 55 7F F7.
    const auto* b = message.getRawData();
    const auto n = message.getRawDataSize();
    // The id goes out as two 7-bit bytes: an upgradeId of 0x1A5 gives high 03 and low 25.
    const auto high = (juce::uint8) (options.upgradeId >> 7), low = (juce::uint8) (options.upgradeId & 0x7f);

    if (n < 8 || b[0] != 0xf0 || b[1] != 0x1d || b[2] != 0x03 || b[3] != high || b[4] != low)
        return false;

    if (n == 9)
        return b[5] == 0x00 && b[6] == 0x7f && (b[7] == 0x7f || b[7] == 0x7e) && b[8] == 0xf7;

    return n == 8 && b[5] == 0x55 && b[6] == 0x7f && b[7] == 0xf7;
}

void SimulatedDevice::receiveNormal (const juce::MidiMessage& message)
{
    NormalModeReceiver receiver;

    {
        const std::lock_guard<std::mutex> guard (lock);

        if (mode != Mode::normal)
            return;

        if (isUpgradeRequest (message))
        {
            ++upgradeRequests;
            // Restarting makes this function and sendFromNormalPort ignore traffic until the
            // upgrade ports appear.
            mode = Mode::restarting;
            schedule (options.restartDelayMs, [this]
            {
                removePorts();
                showUpgradePorts();
            });
            return;
        }

        // The receiver is copied under the lock, so setNormalModeReceiver may replace it
        // meanwhile.
        receiver = normalReceiver;
    }

    // Outside the lock: the receiver may answer through sendFromNormalPort.
    if (receiver)
        receiver (message);
}

void SimulatedDevice::receiveUpgrade (const juce::MidiMessage& message)
{
    const std::lock_guard<std::mutex> guard (lock);

    if (mode != Mode::bootLoader)
        return;

    if (options.recordUpgradeTraffic)
    {
        const auto* raw = message.getRawData();
        // Recorded raw, before decoding, so messages the boot loader rejects are kept too.
        traffic.insert (traffic.end(), raw, raw + message.getRawDataSize());
    }

    const auto response = bootLoader.receive (message);

    if (response.reply.has_value())
        midi.sendToInput (inputId, *response.reply, response.replyDelayMs);

    if (response.vanish)
    {
        removePorts();
        // gone is final: both receive functions ignore messages in it and runTasks skips every
        // pending task.
        mode = Mode::gone;
        return;
    }

    if (response.leaveBootLoader)
    {
        ++resets;
        // The swap waits for the reply's delay plus restartDelayMs: 1 ms plus 50 ms puts it 51 ms
        // from now.
        mode = Mode::restarting;

        // The answer leaves before the ports go away.
        schedule (response.replyDelayMs + options.restartDelayMs, [this]
        {
            removePorts();
            showNormalPorts();
        });
    }
}

//==============================================================================
// Port changes run with `lock` held.

void SimulatedDevice::showNormalPorts()
{
    outputId = midi.addOutput (options.normalPortName, [this] (const juce::MidiMessage& m) { receiveNormal (m); });
    inputId = midi.addInput (options.normalPortName);
    mode = Mode::normal;
}

void SimulatedDevice::showUpgradePorts()
{
    outputId = midi.addOutput (options.upgradePortName, [this] (const juce::MidiMessage& m) { receiveUpgrade (m); });
    inputId = midi.addInput (options.upgradePortName);
    mode = Mode::bootLoader;
}

void SimulatedDevice::removePorts()
{
    // An id of 0 means no port, so a second removal does nothing.
    if (outputId != 0)
        midi.removePort (outputId);
    if (inputId != 0)
        midi.removePort (inputId);
    outputId = inputId = 0;
}

//==============================================================================
void SimulatedDevice::schedule (double delayMs, std::function<void()> task)
{
    // The delay is kept in whole microseconds: 2.5 ms is due 2500 microseconds from now.
    const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds ((int64_t) (delayMs * 1000.0));
    {
        const std::lock_guard<std::mutex> guard (taskLock);
        tasks.push_back ({ due, std::move (task) });
    }
    taskWake.notify_all();
}

void SimulatedDevice::runTasks()
{
    std::unique_lock<std::mutex> taskGuard (taskLock);

    while (! quitting)
    {
        if (tasks.empty())
        {
            taskWake.wait (taskGuard);
            continue;
        }

        // Tasks are unsorted, so the earliest one is searched on each pass. Ties go to the task
        // scheduled first, since min_element takes the first match and erase keeps the order.
        auto next = std::min_element (tasks.begin(), tasks.end(), [] (const Task& a, const Task& b) { return a.due < b.due; });

        if (std::chrono::steady_clock::now() < next->due)
        {
            // The wait ends early when a new, perhaps earlier, task is scheduled; either way the
            // loop picks again.
            taskWake.wait_until (taskGuard, next->due);
            continue;
        }

        auto task = std::move (next->run);
        tasks.erase (next);
        // taskLock is released before `lock` is taken, keeping the order schedule uses (`lock`,
        // then taskLock) so the two threads cannot deadlock.
        taskGuard.unlock();

        {
            const std::lock_guard<std::mutex> guard (lock);
            // A task due after the device vanished is dropped, so it cannot bring the ports back.
            if (mode != Mode::gone)
                task();
        }

        taskGuard.lock();
    }
}

} // namespace vexa::sim
