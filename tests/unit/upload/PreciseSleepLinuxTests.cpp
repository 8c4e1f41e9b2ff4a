// The precise sleeps of the upload and the transfer are scoped: asked for while one
// runs, given back when it ends, a failed one included. On Linux the request is the
// thread's timer slack, which a test can read; Windows' timer resolution (the other half
// of ScopedPreciseSleep) is measured by the upload's wall time (MappingUploadTests).
#include <gtest/gtest.h>

#include <tarvo_firmware/tarvo_firmware.h>

#include "ModelSupport.h"
#include "SimulatedDevice.h"
#include "SimulatedTiming.h"
#include "TestSupport.h"

#include <sys/prctl.h>

using Handler = tarvo::FirmwareUpgradeComponent::MidiInputHandler;

namespace
{
    long timerSlack() { return prctl (PR_GET_TIMERSLACK, 0, 0, 0, 0); }

    /** A slack no one else sets, so that "restored" cannot be a coincidence; the
        thread's own is put back at the end of the test. */
    class PreciseSleep : public ::testing::Test
    {
    protected:
        PreciseSleep()  { prctl (PR_SET_TIMERSLACK, (unsigned long) before, 0, 0, 0); }
        ~PreciseSleep() override { prctl (PR_SET_TIMERSLACK, (unsigned long) original, 0, 0, 0); }

        const long original = timerSlack();
        const long before = 123457;
    };
}

TEST_F (PreciseSleep, AScopeSetsTheLeastSlackAndNestedScopesRestoreInTurn)
{
    {
        const tarvo::ScopedPreciseSleep outer;
        EXPECT_EQ (timerSlack(), 1);
        {
            const tarvo::ScopedPreciseSleep inner;
            EXPECT_EQ (timerSlack(), 1);
        }
        EXPECT_EQ (timerSlack(), 1);
    }
    EXPECT_EQ (timerSlack(), before);
}

TEST_F (PreciseSleep, TheUploadSleepsPreciselyWhileItRunsOnly)
{
    vexa::test::FreshModel model;
    tarvo::VirtualMidiBackend ports;
    const tarvo::ScopedMidiBackend useVirtualPorts { ports };

    // The device's receiver runs on the sending thread, in the middle of the upload.
    std::set<long> slackWhileSending;
    ports.addOutput ("DorrenZuza", [&] (const juce::MidiMessage&) { slackWhileSending.insert (timerSlack()); });

    model->setCurrentOutputDevice ("DorrenZuza");
    ASSERT_TRUE (model->sendCurrentMap().wasOk());
    EXPECT_EQ (slackWhileSending, (std::set<long> { 1 }));
    EXPECT_EQ (timerSlack(), before);

    // A refused upload never asks.
    model->setCurrentOutputDevice ("Gone");
    EXPECT_FALSE (model->sendCurrentMap().wasOk());
    EXPECT_EQ (timerSlack(), before);
}

TEST_F (PreciseSleep, TheTransferSleepsPreciselyWhileItRunsAndGivesItBackAfterAFailure)
{
    tarvo::VirtualMidiBackend midi;
    const tarvo::ScopedMidiBackend scopedMidi { midi };
    vexa::test::TemporaryFolder folder;

    std::set<long> slackWhileWaiting;
    tarvo::TransferTiming timing;
    timing.tickMs = 2;
    timing.wait = [&] (int milliseconds)
    {
        slackWhileWaiting.insert (timerSlack());
        vexa::test::waitSeeingDueAnswers (milliseconds);
    };
    const tarvo::ScopedTransferTiming fastTicks (timing);

    const auto image = folder.file ("dorren_zuza_1.2.bin");
    std::vector<juce::uint8> bytes (1024, 0x5a);
    ASSERT_TRUE (image.replaceWithData (bytes.data(), bytes.size()));

    for (const bool answersConnect : { true, false })
    {
        SCOPED_TRACE (answersConnect ? "a transfer that succeeds" : "a transfer whose connect is never answered");
        slackWhileWaiting.clear();

        vexa::test::SimulatedDevice::Options options;
        options.startInBootLoader = true;
        options.bootLoader.acknowledgeConnect = answersConnect;
        vexa::test::SimulatedDevice device (midi, options);

        tarvo::UpgraderFlags upgraderFlags;

        tarvo::FirmwareUpgradeComponent owner { upgraderFlags, 179, false };
        Handler handler { owner };
        handler.start ("Tarvo firmware upgrade 1.3");
        ASSERT_TRUE (handler.isOpen());
        handler.openProgram (image);

        EXPECT_EQ (handler.sendProgram().wasOk(), answersConnect);
        EXPECT_EQ (slackWhileWaiting, (std::set<long> { 1 }));
        EXPECT_EQ (timerSlack(), before);
    }
}
