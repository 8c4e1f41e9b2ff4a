// vexa-cli monitor: what the Dorren Zave sends, decoded and named by a map, one message a
// line, as the editor's device monitor shows it; from a real device's input or from a
// simulated Dorren Zave whose controls the command presses.

#include "HelpText.h"
#include "MappingSource.h"

#include "mapping/ControlIds.h"
#include "monitor/IncomingQueue.h"
#include "monitor/MessageReader.h"
#include "monitor/MonitorLog.h"
#include "SimulatedControls.h"
#include "upload/DeviceInput.h"

#include <csignal>
#include <iostream>

namespace vexa::cli
{

namespace
{
    // Filled by the parser and shared through a shared_ptr with the run callback; seconds and
    // count at 0 mean no limit.
    struct MonitorOptions
    {
        MappingSource source;
        std::string port;
        bool simulate = false;
        std::vector<int> presses;
        double seconds = 0.0;
        int count = 0;
    };

    // Set by the SIGINT handler and read by the listening loop; atomic so the handler's write is
    // seen there.
    std::atomic<bool> interrupted { false };

    /** Reads what the device sent into lines, the same way the editor's monitor does. */
    class Listener
    {
    public:
        // The input's callback queues each message with its arrival time in milliseconds; queue is
        // declared before input, so it is built first and destroyed last.
        Listener (const WorkingTables& tables, const CtMap& map)
            : reader (tables, map), input ([this] (const juce::MidiMessage& m) { queue.push (m, (double) juce::Time::currentTimeMillis()); })
        {
        }

        bool open (const juce::String& outputName)   { return input.openFor (outputName); }
        juce::String inputName() const                { return input.getName(); }

        /** Prints what arrived since the last call; returns how many messages. */
        int printArrived()
        {
            // takeAll moves every queued message into batch and returns how many did not fit the
            // queue's capacity.
            const auto dropped = queue.takeAll (batch);
            if (dropped > 0)
                std::cout << "(" << dropped << " messages dropped)\n";

            for (const auto& item : batch)
                std::cout << MonitorText::lineOf (reader.read (item.message, MonitorEntry::Direction::in, item.timeMs)) << "\n";

            std::cout.flush();
            return (int) batch.size();
        }

    private:
        IncomingQueue queue { MonitorLog::defaultCapacity };
        MessageReader reader;
        DeviceInput::Port input;
        std::vector<IncomingQueue::Item> batch;
    };

    /** The map to name messages by: the file's, else the editor's factory map. */
    bool makeMapCurrent (MappingModel& model, const MonitorOptions& options)
    {
        // With FILE.vexa the file's map names the controls, and a failed load ends the command.
        if (! options.source.file.empty())
            return loadMapping (model, options.source);

        model.regenerateCurrentMap (SurfacePage());   // as the surface opens
        return true;
    }

    int monitorSimulated (MappingModel& model, const MonitorOptions& options)
    {
        // The simulated backend stays switched in for this whole function; the device, its decoder
        // and the hand that presses controls are all built on it.
        tarvo::VirtualMidiBackend ports;
        const tarvo::ScopedMidiBackend useSimulatedPorts (ports);
        const vexa::sim::SimulatedDevice::Options deviceOptions;
        vexa::sim::SimulatedDevice device (ports, deviceOptions);
        vexa::sim::SimulatedMappingDecoder decoder;
        decoder.attachTo (device);
        vexa::sim::SimulatedControls hand (device, decoder);

        model.setCurrentOutputDevice (deviceOptions.normalPortName);
        // The map is uploaded first, since the device needs a map before a pressed control sends
        // anything; hasMap checks that it took one.
        const auto sent = model.sendCurrentMap();

        if (sent.failed() || ! hand.hasMap())
        {
            std::cerr << "The upload to the simulated device failed: " << sent.getErrorMessage() << "\n";
            vexa::sim::SimulatedMappingDecoder::detachFrom (device);
            return failure;
        }

        Listener listener (model.getWorkingTables(), model.getCurrentMap());
        listener.open (deviceOptions.normalPortName);
        std::cout << "Uploaded " << model.getCurrentMode().getName() << " to the simulated Dorren Zave; listening on "
                  << listener.inputName() << "\n";

        int status = success;

        for (auto id : options.presses)
        {
            // play returns how many messages the control sent; a control that sent none sets
            // failure, but the remaining presses still run.
            if (hand.play (id) == 0)
            {
                std::cerr << "control " << id << " sends nothing in this map\n";
                status = failure;
            }
        }

        // Waits until every pressed control's messages are delivered, so the single printArrived
        // below sees all of them.
        ports.waitUntilDelivered();
        listener.printArrived();
        vexa::sim::SimulatedMappingDecoder::detachFrom (device);
        return status;
    }

    int monitorPort (MappingModel& model, const MonitorOptions& options)
    {
        Listener listener (model.getWorkingTables(), model.getCurrentMap());
        const auto output = juce::String::fromUTF8 (options.port.c_str());

        if (! listener.open (output))
        {
            std::cerr << "No input found for " << output << "\n";
            return failure;
        }

        std::cout << "Listening on " << listener.inputName() << " (Ctrl+C ends)\n";
        // The handler only sets the flag; the loop sees it at its next poll and ends.
        std::signal (SIGINT, [] (int) { interrupted = true; });

        const auto end = juce::Time::getMillisecondCounterHiRes() + options.seconds * 1000.0;
        int received = 0;

        // Stops on Ctrl+C, after the seconds, or after the count, whichever comes first; the count
        // is checked per batch, so e.g. with --count 5 a batch of 8 is printed whole before the
        // loop ends.
        while (! interrupted && (options.seconds <= 0.0 || juce::Time::getMillisecondCounterHiRes() < end)
               && (options.count <= 0 || received < options.count))
        {
            // Polls every 20 ms; messages arriving between polls wait in the queue.
            juce::Thread::sleep (20);
            received += listener.printArrived();
        }

        return success;
    }
}

Subcommand addMonitorCommand (CLI::App& parser)
{
    // Shared with the callback, which runs after this function has returned.
    auto options = std::make_shared<MonitorOptions>();
    auto* command = parser.add_subcommand ("monitor", "print what the device sends, decoded and named by a map");
    command->footer (helpText ({
        "Each message on a line: time, direction, bytes, meaning and the control of the map "
        "that sends it, as the editor's device monitor shows it. Without FILE.vexa the "
        "editor's factory Mackie map names the controls.",
        examples ({ "vexa-cli monitor desk.vexa --port NAME --seconds 30",
                    "vexa-cli monitor desk.vexa --simulate --press 1 --press 87" }),
        exitStatus ({ { success, "done" },
                      { failure, "the file did not load, no input goes with the output, or a "
                                 "pressed control sends nothing" },
                      { badCommandLine, "a bad command line" } }) }));

    command->add_option ("FILE.vexa", options->source.file, "the mapping file to name the controls by")->type_name ("");
    auto* port = command->add_option ("--port", options->port, "listen to the input of the device with this output")
                         ->type_name ("NAME");
    auto* simulate = command->add_flag ("--simulate", options->simulate,
                                        "upload FILE.vexa to a simulated Dorren Zave and listen to it");
    // Values outside the mapped control ids fail the parse, and --press without --simulate is a
    // parse error.
    command->add_option ("--press", options->presses, "the simulated device operates this control (1 to 87; "
                                                      "repeatable): presses a button, turns a knob or the jog wheel "
                                                      "a step, moves the fader")
        ->type_name ("ID")->check (CLI::Range (ControlIds::mapped.first, ControlIds::mapped.last))->needs (simulate);
    command->add_option ("--seconds", options->seconds, "stop after this many seconds (with --port)")->type_name ("S");
    command->add_option ("--count", options->count, "stop after this many messages (with --port)")->type_name ("N");
    // --port together with --simulate is a parse error.
    port->excludes (simulate);

    return { command, [options, port, command]
    {
        // Neither a port nor --simulate is rejected as a bad command line.
        if (port->count() == 0 && ! options->simulate)
            return rejectCommandLine (*command, "name the device's output with --port NAME, or use --simulate");

        // The simulated device gets its map from the file, so --simulate needs FILE.vexa.
        if (options->simulate && options->source.file.empty())
            return rejectCommandLine (*command, "--simulate uploads a mapping file first: name FILE.vexa");

        // Each run makes its own model on the stack, freed when the run returns.
        MappingModel model;

        if (! makeMapCurrent (model, *options))
            return (int) failure;

        return options->simulate ? monitorSimulated (model, *options) : monitorPort (model, *options);
    } };
}

} // namespace vexa::cli
