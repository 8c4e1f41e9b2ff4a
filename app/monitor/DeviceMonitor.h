#pragma once

#include <juce_events/juce_events.h>

#include "monitor/IncomingQueue.h"
#include "monitor/MessageReader.h"
#include "monitor/MonitorLog.h"
#include "upload/DeviceInput.h"
#include "upload/OutgoingTraffic.h"

class MappingModel;

/** The editor's ear on the device: the device's input, opened beside the output chosen
    with Connect (and closed when another output is chosen or the monitor goes), and the
    log of what comes in and goes out.

    Messages arrive on the MIDI thread and wait in a queue; a timer on the message thread
    takes them all at once, decodes and names them by the current map, adds them to the
    log and tells the listeners once per batch, never once per message. The log takes
    every message, always: a view that pauses only stops showing them. While Learn is
    on, the last incoming message of a batch that a control sends is handed to the learn
    handler, which selects the control.

    Message thread only, apart from the input's callback. */
class DeviceMonitor : private juce::Timer,
                      private juce::ValueTree::Listener,
                      private OutgoingTraffic::Listener
{
public:
    static constexpr int drainIntervalMs = 40;

    /** Follows the output chosen in the model and reads by its current map; the model outlives the monitor. */
    explicit DeviceMonitor (const MappingModel& modelToFollow);
    ~DeviceMonitor() override;

    /** Opens the input paired with the model's output now (the timer also follows it). */
    void followChosenOutput();
    /** The name of the open input; empty when none. */
    juce::String getInputName() const          { return input.getName(); }
    /** "Input: DorrenZuza", "No input found for DorrenZuza", "No device connected". */
    juce::String inputStatus() const;

    /** Takes what the queue holds now into the log; the timer does it every 40 ms. */
    void drain();

    MonitorLog& getLog() noexcept              { return log; }
    MessageReader& getReader();

    /** Learn: an incoming message that a control sends goes to the handler as that
        control's entry (controlId, otherControlIds). */
    using LearnHandler = std::function<void (const MonitorEntry&)>;
    void setLearnHandler (LearnHandler handler) { learnHandler = std::move (handler); }
    void setLearning (bool shouldLearn) noexcept { learning = shouldLearn; }
    bool isLearning() const noexcept            { return learning; }

    /** Called on the message thread after each batch that changed the log. */
    std::function<void()> onLogChanged;

    /** Messages the queue dropped because the message thread fell behind. */
    juce::uint64 getNumDropped() const noexcept  { return dropped; }

private:
    void timerCallback() override;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override   { mapChanged = true; }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override               { mapChanged = true; }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override        { mapChanged = true; }
    void valueTreeRedirected (juce::ValueTree&) override                                 { mapChanged = true; }

    void uploadStarted() override;
    void messageSent (const juce::MidiMessage& message) override;
    void uploadEnded() override;

    const MappingModel& model;
    IncomingQueue queue { MonitorLog::defaultCapacity };
    DeviceInput::Port input;
    MonitorLog log;
    std::unique_ptr<MessageReader> reader;
    juce::ValueTree modes;
    bool mapChanged = true;

    juce::String followedOutput;
    bool inputMissing = false;
    bool learning = false;
    LearnHandler learnHandler;
    juce::uint64 dropped = 0;
    std::vector<IncomingQueue::Item> batch;
};
