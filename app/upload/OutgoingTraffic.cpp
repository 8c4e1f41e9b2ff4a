/*
 * Keeps one process-wide listener list behind a recursive mutex. It forwards each upload event to
 * every listener, in order of adding, on the calling thread while the lock is held.
 */
#include "upload/OutgoingTraffic.h"

#include <mutex>
#include <vector>

namespace OutgoingTraffic
{

namespace
{
    std::recursive_mutex& lock()
    {
        // Function-local statics are created on first use, and the language makes that
        // initialisation thread-safe.
        static std::recursive_mutex m;
        return m;
    }

    std::vector<Listener*>& listeners()
    {
        static std::vector<Listener*> list;
        return list;
    }

    template <typename Call>
    void tellAll (Call&& call)
    {
        // The lock is held while calling out, so removeListener on another thread waits until the
        // current call returns.
        const std::lock_guard<std::recursive_mutex> guard (lock());
        for (auto* listener : listeners())
            call (*listener);
    }
}

void addListener (Listener* listener)
{
    const std::lock_guard<std::recursive_mutex> guard (lock());
    listeners().push_back (listener);
}

void removeListener (Listener* listener)
{
    const std::lock_guard<std::recursive_mutex> guard (lock());
    auto& list = listeners();
    // Removes every copy of the pointer; a listener added twice is called twice until then.
    list.erase (std::remove (list.begin(), list.end(), listener), list.end());
}

void uploadStarted()                                   { tellAll ([] (Listener& l) { l.uploadStarted(); }); }
void messageSent (const juce::MidiMessage& message)    { tellAll ([&] (Listener& l) { l.messageSent (message); }); }
void uploadEnded()                                     { tellAll ([] (Listener& l) { l.uploadEnded(); }); }

} // namespace OutgoingTraffic
