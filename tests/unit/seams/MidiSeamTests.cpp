/*
 * Tests a virtual MIDI backend that stands in for the system's. Ports added by the test appear in
 * the name lists, and an opened output passes what is sent to it to the callback given with its
 * port. A removed port can no longer be opened, and sends to an output opened before the removal
 * are dropped. Input injected with sendToInput reaches a started input's callback on a thread
 * other than the test's. ScopedMidiBackend makes a backend the one midiBackend() returns and puts
 * the previous one back when it leaves scope.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"

namespace
{
    // Keeps each message and the id of the thread it arrived on; the mutex guards both vectors
    // because delivery runs on another thread while the test reads.
    struct Recorder final : juce::MidiInputCallback
    {
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
        {
            const std::lock_guard<std::mutex> lock (mutex);
            messages.push_back (message);
            threads.push_back (std::this_thread::get_id());
        }

        std::vector<juce::MidiMessage> received()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            // Returns a copy taken under the lock, so the test can inspect it while delivery may
            // still run.
            return messages;
        }

        std::mutex mutex;
        std::vector<juce::MidiMessage> messages;
        std::vector<std::thread::id> threads;
    };
}

// Ports with the same name are listed once each, and inputs and outputs are kept in separate
// lists.
TEST (VirtualMidi, ListsPortsInTheOrderTheyAppearWithDuplicates)
{
    tarvo::VirtualMidiBackend midi;
    midi.addOutput ("DorrenZuza");
    midi.addInput ("DorrenZuza");
    // The returned id is what removePort and hasPort take; removing "Other" leaves both
    // "DorrenZuza" outputs in their order.
    const auto second = midi.addOutput ("Other");
    midi.addOutput ("DorrenZuza");

    EXPECT_EQ (midi.getOutputNames(), juce::StringArray ({ "DorrenZuza", "Other", "DorrenZuza" }));
    EXPECT_EQ (midi.getInputNames(), juce::StringArray ({ "DorrenZuza" }));

    midi.removePort (second);
    EXPECT_EQ (midi.getOutputNames(), juce::StringArray ({ "DorrenZuza", "DorrenZuza" }));
    EXPECT_FALSE (midi.hasPort (second));
}

TEST (VirtualMidi, WhatTheProgramSendsReachesThePortOwner)
{
    tarvo::VirtualMidiBackend midi;
    std::vector<juce::MidiMessage> got;
    midi.addOutput ("A");
    // The callback receives what the program sends to "B"; "A" has none, so opening by name must
    // pick the right port.
    midi.addOutput ("B", [&] (const juce::MidiMessage& m) { got.push_back (m); });

    // The output counts as open until its pointer is reset, which brings the count back to 0.
    auto output = midi.openOutput (juce::String ("B"));
    ASSERT_NE (output, nullptr);
    EXPECT_EQ (midi.getNumOpenOutputs(), 1);

    // The status bytes carry the channel in the low nibble: noteOn on channel 16 is 0x90 | 15 =
    // 0x9f, pitchWheel on 16 is 0xe0 | 15 = 0xef, and noteOn on 15 is 0x9e. The message sent alone
    // arrives first, then the block's events in their sample order.
    output->sendMessageNow (juce::MidiMessage::noteOn (16, 3, (juce::uint8) 4));
    juce::MidiBuffer block;
    block.addEvent (juce::MidiMessage::pitchWheel (16, 16383), 0);
    block.addEvent (juce::MidiMessage::noteOn (15, 127, (juce::uint8) 127), 5);
    output->sendBlockNow (block);

    ASSERT_EQ (got.size(), 3u);
    EXPECT_EQ (got[0].getRawData()[0], 0x9f);
    EXPECT_EQ (got[1].getRawData()[0], 0xef);
    EXPECT_EQ (got[2].getRawData()[0], 0x9e);

    output.reset();
    EXPECT_EQ (midi.getNumOpenOutputs(), 0);
}

// The output opened before the removal stays usable but delivers nothing, and with no outputs left
// even index 0 cannot be opened.
TEST (VirtualMidi, VanishedPortsCannotBeOpenedAndSwallowWhatIsStillSent)
{
    tarvo::VirtualMidiBackend midi;
    int received = 0;
    const auto id = midi.addOutput ("Gone", [&] (const juce::MidiMessage&) { ++received; });
    const auto inputId = midi.addInput ("Gone");

    auto output = midi.openOutput (juce::String ("Gone"));
    ASSERT_NE (output, nullptr);
    midi.removePort (id);
    midi.removePort (inputId);

    output->sendMessageNow (juce::MidiMessage::noteOn (1, 1, (juce::uint8) 1));
    EXPECT_EQ (received, 0);
    EXPECT_EQ (midi.openOutput (juce::String ("Gone")), nullptr);
    EXPECT_EQ (midi.openOutput (0), nullptr);
    Recorder recorder;
    EXPECT_EQ (midi.openInput (juce::String ("Gone"), &recorder), nullptr);
}

TEST (VirtualMidi, InputIsDeliveredOffTheMessageThreadOnlyWhileStarted)
{
    tarvo::VirtualMidiBackend midi;
    const auto id = midi.addInput ("Tarvo firmware upgrade 1.3");
    Recorder recorder;

    // The name differs from the port's only in case and still opens it.
    auto input = midi.openInput (juce::String ("TARVO FIRMWARE UPGRADE 1.3"), &recorder, true);
    ASSERT_NE (input, nullptr);
    EXPECT_EQ (midi.openInput (juce::String ("TARVO FIRMWARE UPGRADE 1.3"), &recorder, false), nullptr);

    midi.sendToInput (id, juce::MidiMessage::noteOn (16, 1, (juce::uint8) 2));
    // Lets the test check for absent messages only after delivery has finished.
    midi.waitUntilDelivered();
    EXPECT_TRUE (recorder.received().empty()) << "not started yet";

    input->start();
    midi.sendToInput (id, juce::MidiMessage::noteOn (16, 1, (juce::uint8) 3));
    midi.sendToInput (id, juce::MidiMessage::noteOn (16, 2, (juce::uint8) 4), 20.0);
    midi.waitUntilDelivered();

    const auto messages = recorder.received();
    ASSERT_EQ (messages.size(), 2u);
    EXPECT_EQ (messages[0].getVelocity(), 3);
    EXPECT_EQ (messages[1].getNoteNumber(), 2);
    // Delivery happened on a thread other than the test's; the next check also rules out the
    // message thread when the test runs on it.
    EXPECT_NE (recorder.threads[0], std::this_thread::get_id());
    EXPECT_FALSE (juce::MessageManager::getInstance()->isThisTheMessageThread() && recorder.threads[0] == std::this_thread::get_id());

    input->stop();
    // After stop() this message is not delivered, so the count stays at 2.
    midi.sendToInput (id, juce::MidiMessage::noteOn (16, 5, (juce::uint8) 5));
    midi.waitUntilDelivered();
    EXPECT_EQ (recorder.received().size(), 2u);

    input.reset();
    EXPECT_EQ (midi.getNumOpenInputs(), 0);
}

TEST (MidiSeam, InstalledBackendReplacesTheSystemOneAndIsRestored)
{
    // Remembers the backend in use so its return after the scope can be checked.
    auto* before = &tarvo::midiBackend();
    {
        tarvo::VirtualMidiBackend midi;
        tarvo::ScopedMidiBackend scope (midi);
        EXPECT_EQ (&tarvo::midiBackend(), &midi);
    }
    EXPECT_EQ (&tarvo::midiBackend(), before);
}
