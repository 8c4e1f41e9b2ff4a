#include <gtest/gtest.h>

#include "model/MappingModel.h"
#include "ModelSupport.h"
#include "monitor/DeviceMonitor.h"
#include "TestSupport.h"

// Where the monitor's threads meet: the backend's delivery thread hands messages to the
// monitor's queue while the message thread drains it, and the input is closed and opened
// again under a stream of messages. Part of the ThreadSanitizer binary.

namespace
{
    using namespace vexa::test;

    /** A device with an input and an output of the same name, and a second output. */
    class MonitorThreads : public ::testing::Test
    {
    protected:
        ScopedProgramFolders settingsFolder;
        FreshModel model;
        tarvo::VirtualMidiBackend ports;
        const tarvo::ScopedMidiBackend use { ports };
        const int input = ports.addInput ("DorrenZuza");
        const int output = ports.addOutput ("DorrenZuza");
        const int otherOutput = ports.addOutput ("Other");
    };
}

TEST_F (MonitorThreads, DrainingWhileTheDeviceSendsLosesNothingWithinTheBounds)
{
    model->setCurrentOutputDevice ("DorrenZuza");

    DeviceMonitor monitor (*model);
    monitor.followChosenOutput();
    ASSERT_EQ (ports.getNumOpenInputs(), 1);

    constexpr int total = 3000;
    std::thread device ([&]
    {
        for (int i = 0; i < total; ++i)
            ports.sendToInput (input, juce::MidiMessage (0x90, i & 0x7f, 0x7f));
    });

    // The message thread drains while the messages arrive.
    runMessageLoopUntil ([&]
    {
        monitor.drain();
        return monitor.getLog().totalAdded() + monitor.getNumDropped() >= (juce::uint64) total;
    }, 60000);

    device.join();
    ports.waitUntilDelivered();
    monitor.drain();

    EXPECT_EQ (monitor.getLog().totalAdded() + monitor.getNumDropped(), (juce::uint64) total);
    EXPECT_EQ (monitor.getNumDropped(), 0u);   // far below the queue's size
}

TEST_F (MonitorThreads, TheInputClosesAndReopensUnderAStreamOfMessages)
{
    DeviceMonitor monitor (*model);
    std::atomic<bool> sending { true };
    std::thread device ([&]
    {
        while (sending)
        {
            ports.sendToInput (input, juce::MidiMessage (0xb0, 0x10, 0x01));
            std::this_thread::yield();
        }
    });

    for (int round = 0; round < 50; ++round)
    {
        model->setCurrentOutputDevice (round % 2 == 0 ? "DorrenZuza" : "Other");
        monitor.followChosenOutput();
        monitor.drain();
    }

    sending = false;
    device.join();
    ports.waitUntilDelivered();
    monitor.drain();

    EXPECT_EQ (ports.getNumOpenInputs(), 0);   // the last round chose "Other"
    EXPECT_LE (monitor.getLog().size(), monitor.getLog().capacity());
}
