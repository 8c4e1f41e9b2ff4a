/*
 * Logs MIDI traffic to and from the chosen device. The input callback only queues incoming
 * messages with a timestamp. A timer then reopens the input when the model's chosen output changes
 * and drains the queue through a MessageReader into the log. Outgoing messages arrive through the
 * OutgoingTraffic callbacks, and during an upload the notice is held back until uploadEnded. The
 * reader is built on first use and is pointed at the current map again whenever mapChanged is set.
 */
#include "monitor/DeviceMonitor.h"
#include "model/MappingModel.h"

namespace
{
    double now()   { return (double) juce::Time::currentTimeMillis(); }
}

DeviceMonitor::DeviceMonitor (const MappingModel& modelToFollow)
    : model (modelToFollow),
      input ([this] (const juce::MidiMessage& message) { queue.push (message, now()); })
{
    modes = model.getModes();
    modes.addListener (this);

    OutgoingTraffic::addListener (this);
    followChosenOutput();
    startTimer (drainIntervalMs);
}

DeviceMonitor::~DeviceMonitor()
{
    stopTimer();
    input.close();
    OutgoingTraffic::removeListener (this);
    modes.removeListener (this);
}

void DeviceMonitor::followChosenOutput()
{
    const auto output = model.getCurrentOutputDevice();

    // Nothing is done while the output is unchanged and its input is open, no output is chosen, or
    // opening already failed for it. A name that failed is not retried on every tick, only after
    // the choice changes.
    if (output == followedOutput && (input.isOpen() || output.isEmpty() || inputMissing))
        return;

    followedOutput = output;
    // inputMissing is true only for a named output whose input did not open.
    inputMissing = ! input.openFor (output) && output.isNotEmpty();
}

juce::String DeviceMonitor::inputStatus() const
{
    if (input.isOpen())
        return "Input: " + input.getName();

    if (followedOutput.isEmpty())
        return "No device connected";

    return "No input found for " + followedOutput;
}

MessageReader& DeviceMonitor::getReader()
{
    if (reader == nullptr || mapChanged)
    {
        const auto map = model.getCurrentMap();
        // The first use builds the reader on the model's tables; later map changes only hand the
        // existing reader the new map.
        if (reader == nullptr)
            reader = std::make_unique<MessageReader> (model.getWorkingTables(), map);
        else
            reader->useMap (map);
        mapChanged = false;
    }

    return *reader;
}

void DeviceMonitor::timerCallback()
{
    followChosenOutput();
    drain();
}

void DeviceMonitor::drain()
{
    dropped += queue.takeAll (batch);

    if (batch.empty())
        return;

    auto& messageReader = getReader();
    const MonitorEntry* learned = nullptr;
    MonitorEntry lastLearnable;

    for (const auto& item : batch)
    {
        auto entry = messageReader.read (item.message, MonitorEntry::Direction::in, item.timeMs);

        // Only the last message that names a control is kept for learning. Copying it into
        // lastLearnable keeps the pointer valid after entry is moved into the log.
        if (learning && entry.controlId != 0)
        {
            lastLearnable = entry;
            learned = &lastLearnable;
        }

        log.add (std::move (entry));
    }

    // learnHandler gets at most one entry per drain, and only after the whole batch is logged.
    if (learned != nullptr && learnHandler)
        learnHandler (*learned);

    if (onLogChanged)
        onLogChanged();
}

void DeviceMonitor::uploadStarted()
{
    log.uploadStarted (now());
}

void DeviceMonitor::messageSent (const juce::MidiMessage& message)
{
    // Outgoing messages go through the same reader, so they are labelled by the current map just
    // as incoming ones are.
    log.add (getReader().read (message, MonitorEntry::Direction::out, now()));

    // An upload's messages show together when it ends; a message on its own shows now.
    if (! log.isInUpload() && onLogChanged)
        onLogChanged();
}

void DeviceMonitor::uploadEnded()
{
    log.uploadEnded (now());

    if (onLogChanged)
        onLogChanged();
}
