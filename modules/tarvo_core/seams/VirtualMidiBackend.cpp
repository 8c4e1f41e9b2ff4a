/*
 * Simulates MIDI ports inside the process. Ports sit in a list guarded by portsLock and are shared
 * by shared_ptr with the handles opened on them. So removePort only unlists a port and clears its
 * present flag, while open handles keep it alive. Outputs call the port's receiver on the sending
 * thread. Inputs register an OpenInput on their port, and sendToInput queues messages by due time
 * for the one Delivery thread, which calls each started callback under callbackLock.
 */
namespace tarvo
{

// Shared by an InputHandle and its port's openInputs. The delivery thread reads callback and
// started, and start and stop write them, all under callbackLock.
struct VirtualMidiBackend::OpenInput
{
    juce::MidiInputCallback* callback = nullptr;
    bool started = false;
};

struct VirtualMidiBackend::Port
{
    int id = 0;
    bool isOutput = false;
    juce::String name;
    Receiver receiver;
    // Atomic because sendMessageNow and deliver read it without portsLock while removePort clears
    // it. Nothing sets it back to true.
    std::atomic<bool> present { true };

    // Inputs the program has opened on this port; guarded by the delivery lock.
    std::vector<std::shared_ptr<OpenInput>> openInputs;
};

//==============================================================================
/** The thread that plays the system's MIDI input thread for every virtual input. */
class VirtualMidiBackend::Delivery
{
public:
    // thread is the last member, so queueLock, the queue and the counters run() touches are built
    // before it starts.
    Delivery() : thread ([this] { run(); }) {}

    ~Delivery()
    {
        {
            const std::lock_guard<std::mutex> lock (queueLock);
            // quitting is set under queueLock so run() cannot miss it between its check and its
            // wait. run then exits at its next check, dropping whatever is still queued, and join
            // waits for a callback in progress.
            quitting = true;
        }
        wake.notify_all();
        thread.join();
    }

    void post (std::shared_ptr<Port> port, const juce::MidiMessage& message, double delayMs)
    {
        // The delay is truncated to whole microseconds: 2.5 ms gives 2500. A zero or negative
        // delay makes the item due at once.
        const auto due = Clock::now() + std::chrono::microseconds ((int64_t) (delayMs * 1000.0));
        {
            const std::lock_guard<std::mutex> lock (queueLock);
            // upper_bound keeps the queue sorted by due time and puts a new item after equal ones.
            // Dues 5, 5, 8 plus a new 5 give 5, 5, 5 (new), 8, so messages with the same delay
            // keep posting order.
            auto position = std::upper_bound (queue.begin(), queue.end(), due,
                                              [] (auto time, const Item& item) { return time < item.due; });
            queue.insert (position, Item { due, std::move (port), message });
            ++posted;
        }
        wake.notify_all();
    }

    void waitUntilDelivered()
    {
        std::unique_lock<std::mutex> lock (queueLock);
        // The target is taken at the call, so messages posted later, even from a callback, are not
        // waited for. Items that deliver skips for a removed port still count as delivered.
        const auto target = posted;
        idle.wait (lock, [&] { return delivered >= target || quitting; });
    }

    void waitUntilDueDelivered()
    {
        std::unique_lock<std::mutex> lock (queueLock);
        // now is read once, so items falling due during the wait are not waited for. The wait ends
        // when no callback pass is running and the front item, if any, is due after that instant.
        const auto now = Clock::now();
        idle.wait (lock, [&] { return quitting || (! delivering && (queue.empty() || now < queue.front().due)); });
    }

    /** Held while callbacks run, so that stopping an input waits for a running callback. */
    std::mutex callbackLock;

private:
    using Clock = std::chrono::steady_clock;

    struct Item
    {
        Clock::time_point due;
        std::shared_ptr<Port> port;
        juce::MidiMessage message;
    };

    void run()
    {
        std::unique_lock<std::mutex> lock (queueLock);

        while (! quitting)
        {
            if (queue.empty())
            {
                wake.wait (lock);
                continue;
            }

            if (Clock::now() < queue.front().due)
            {
                wake.wait_until (lock, queue.front().due);
                continue;
            }

            auto item = std::move (queue.front());
            queue.erase (queue.begin());
            delivering = true;
            // queueLock is released for the callbacks so post and the waiters are not blocked, and
            // a callback may post without deadlock. delivering marks an item that has left the
            // queue but whose callbacks have not finished.
            lock.unlock();

            deliver (item);

            lock.lock();
            delivering = false;
            ++delivered;
            idle.notify_all();
        }
    }

    void deliver (const Item& item)
    {
        // callbackLock is held for the whole pass, so stop() and ~InputHandle wait for a running
        // callback, and no callback reaches that handle after they return.
        const std::lock_guard<std::mutex> lock (callbackLock);

        if (! item.port->present)
            return;

        // Every started input on the port gets the message, in opening order, with a null source.
        for (auto& input : item.port->openInputs)
            if (input->started && input->callback != nullptr)
                input->callback->handleIncomingMidiMessage (nullptr, item.message);
    }

    std::mutex queueLock;
    std::condition_variable wake, idle;
    std::vector<Item> queue;
    uint64_t posted = 0, delivered = 0;
    bool quitting = false, delivering = false;
    std::thread thread;
};

//==============================================================================
class VirtualMidiBackend::OutputHandle final : public MidiOutputPort
{
public:
    OutputHandle (std::shared_ptr<Port> p, std::shared_ptr<std::atomic<int>> counter)
        : port (std::move (p)), openCount (std::move (counter))
    {
        ++*openCount;
    }

    ~OutputHandle() override { --*openCount; }

    juce::String getName() const override { return port->name; }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        // A device that was unplugged swallows what is still sent to it, as a real one does.
        if (port->present && port->receiver)
            port->receiver (message);
    }

    void sendBlockNow (const juce::MidiBuffer& buffer) override
    {
        for (const auto metadata : buffer)
            sendMessageNow (metadata.getMessage());
    }

private:
    std::shared_ptr<Port> port;
    std::shared_ptr<std::atomic<int>> openCount;
};

class VirtualMidiBackend::InputHandle final : public MidiInputPort
{
public:
    InputHandle (std::shared_ptr<Port> p, juce::MidiInputCallback* callback,
                 std::shared_ptr<std::atomic<int>> counter, Delivery& d)
        : port (std::move (p)), state (std::make_shared<OpenInput>()), openCount (std::move (counter)), delivery (d)
    {
        state->callback = callback;
        // Registered under callbackLock, the lock deliver holds while walking openInputs, so the
        // list never changes during that loop.
        const std::lock_guard<std::mutex> lock (delivery.callbackLock);
        port->openInputs.push_back (state);
        ++*openCount;
    }

    ~InputHandle() override
    {
        const std::lock_guard<std::mutex> lock (delivery.callbackLock);
        auto& list = port->openInputs;
        list.erase (std::remove (list.begin(), list.end(), state), list.end());
        --*openCount;
    }

    juce::String getName() const override { return port->name; }

    void start() override
    {
        const std::lock_guard<std::mutex> lock (delivery.callbackLock);
        state->started = true;
    }

    void stop() override
    {
        const std::lock_guard<std::mutex> lock (delivery.callbackLock);
        state->started = false;
    }

private:
    std::shared_ptr<Port> port;
    std::shared_ptr<OpenInput> state;
    std::shared_ptr<std::atomic<int>> openCount;
    Delivery& delivery;
};

//==============================================================================
VirtualMidiBackend::VirtualMidiBackend()
    : openOutputs (std::make_shared<std::atomic<int>> (0)),
      openInputs (std::make_shared<std::atomic<int>> (0)),
      delivery (std::make_unique<Delivery>())
{
}

VirtualMidiBackend::~VirtualMidiBackend()
{
    // Handles still open keep their ports alive, but nothing is delivered any more.
    delivery.reset();
}

int VirtualMidiBackend::addOutput (const juce::String& name, Receiver receiver)
{
    auto port = std::make_shared<Port>();
    port->isOutput = true;
    port->name = name;
    port->receiver = std::move (receiver);

    const std::lock_guard<std::mutex> lock (portsLock);
    port->id = nextId++;
    ports.push_back (port);
    return port->id;
}

int VirtualMidiBackend::addInput (const juce::String& name)
{
    auto port = std::make_shared<Port>();
    port->name = name;

    const std::lock_guard<std::mutex> lock (portsLock);
    port->id = nextId++;
    ports.push_back (port);
    return port->id;
}

void VirtualMidiBackend::removePort (int portId)
{
    const std::lock_guard<std::mutex> lock (portsLock);

    for (auto it = ports.begin(); it != ports.end(); ++it)
    {
        if ((*it)->id == portId)
        {
            (*it)->present = false;
            // return follows the erase at once, so the invalidated iterator is never advanced. An
            // unknown id changes nothing.
            ports.erase (it);
            return;
        }
    }
}

bool VirtualMidiBackend::hasPort (int portId) const
{
    return findPort (portId) != nullptr;
}

void VirtualMidiBackend::sendToInput (int portId, const juce::MidiMessage& message, double delayMs)
{
    // Unknown ids and output ports are ignored. The item holds the port's shared_ptr, so a port
    // removed before delivery is dropped there by its present flag.
    if (auto port = findPort (portId))
        if (! port->isOutput)
            delivery->post (std::move (port), message, delayMs);
}

void VirtualMidiBackend::waitUntilDelivered()
{
    delivery->waitUntilDelivered();
}

void VirtualMidiBackend::waitUntilDueDelivered()
{
    delivery->waitUntilDueDelivered();
}

int VirtualMidiBackend::getNumOpenOutputs() const { return openOutputs->load(); }
int VirtualMidiBackend::getNumOpenInputs() const  { return openInputs->load(); }

juce::StringArray VirtualMidiBackend::getOutputNames()
{
    const std::lock_guard<std::mutex> lock (portsLock);
    juce::StringArray names;
    for (auto& port : ports)
        if (port->isOutput)
            names.add (port->name);
    return names;
}

juce::StringArray VirtualMidiBackend::getInputNames()
{
    const std::lock_guard<std::mutex> lock (portsLock);
    juce::StringArray names;
    for (auto& port : ports)
        if (! port->isOutput)
            names.add (port->name);
    return names;
}

std::unique_ptr<MidiOutputPort> VirtualMidiBackend::openOutput (int index)
{
    if (auto port = portAt (true, index))
        return std::make_unique<OutputHandle> (std::move (port), openOutputs);

    return nullptr;
}

std::unique_ptr<MidiInputPort> VirtualMidiBackend::openInput (int index, juce::MidiInputCallback* callback)
{
    if (auto port = portAt (false, index))
        return std::make_unique<InputHandle> (std::move (port), callback, openInputs, *delivery);

    return nullptr;
}

std::shared_ptr<VirtualMidiBackend::Port> VirtualMidiBackend::findPort (int portId) const
{
    const std::lock_guard<std::mutex> lock (portsLock);
    for (auto& port : ports)
        if (port->id == portId)
            return port;
    return nullptr;
}

std::shared_ptr<VirtualMidiBackend::Port> VirtualMidiBackend::portAt (bool isOutput, int index) const
{
    const std::lock_guard<std::mutex> lock (portsLock);
    // position advances only for ports of the wanted kind. With ports in A, out B, out C, portAt
    // (true, 1) returns C, matching getOutputNames. An index out of range gives null.
    int position = 0;
    for (auto& port : ports)
        if (port->isOutput == isOutput && position++ == index)
            return port;
    return nullptr;
}

} // namespace tarvo
