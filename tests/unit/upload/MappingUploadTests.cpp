#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "mapping/MappingRules.h"
#include "ModelSupport.h"
#include "SimulatedDevice.h"
#include "SimulatedMappingDecoder.h"
#include "upload/MappingStream.h"
#include "upload/UploadMessages.h"

using vexa::test::FreshModel;
using vexa::test::SimulatedDevice;
using vexa::test::SimulatedMappingDecoder;
using Upload = SimulatedMappingDecoder::Upload;

namespace
{
    const juce::String devicePort = "DorrenZuza";

    /** A MIDI system whose ports misbehave: outputs that refuse to open, or a port list
        that changes between being read and an output being opened. Counts what the
        program asked of it. */
    class UnreliableMidi final : public tarvo::MidiBackend
    {
    public:
        explicit UnreliableMidi (tarvo::VirtualMidiBackend& ports) : real (ports) {}

        juce::StringArray getOutputNames() override    { ++listings; return real.getOutputNames(); }
        juce::StringArray getInputNames() override     { ++listings; return real.getInputNames(); }

        std::unique_ptr<tarvo::MidiOutputPort> openOutput (int index) override
        {
            ++opens;
            if (beforeOpening)
                beforeOpening();
            return refuseToOpen ? nullptr : real.openOutput (index);
        }

        std::unique_ptr<tarvo::MidiInputPort> openInput (int index, juce::MidiInputCallback* callback) override
        {
            ++opens;
            return real.openInput (index, callback);
        }

        using MidiBackend::openOutput;
        using MidiBackend::openInput;

        int listings = 0, opens = 0;
        bool refuseToOpen = false;
        std::function<void()> beforeOpening;

    private:
        tarvo::VirtualMidiBackend& real;
    };

    class MappingUpload : public ::testing::Test
    {
    public:
        MappingUpload()
        {
            device = std::make_unique<SimulatedDevice> (ports);
            decoder.attachTo (*device);
            model->setCurrentOutputDevice (devicePort);
            useMode (CtMode::mackie);
        }

        ~MappingUpload() override
        {
            if (device != nullptr)
                SimulatedMappingDecoder::detachFrom (*device);
        }

        /** The model's own upload, with its pauses; checks that the device took in a
            complete, faultless stream and that the output was closed again. */
        Upload upload()
        {
            const auto before = decoder.getNumCompletedUploads();
            const auto result = model->sendCurrentMap();

            EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
            checkCleanUpload (before);
            EXPECT_EQ (ports.getNumOpenOutputs(), 0);
            return decoder.lastUpload();
        }

        /** The same stream without the pauses, for the tables of cases. */
        Upload uploadWithoutPauses()
        {
            const auto before = decoder.getNumCompletedUploads();
            {
                auto output = ports.openOutput (devicePort);
                EXPECT_NE (output, nullptr);
                if (output != nullptr)
                    MappingStream::write (*output, model->getWorkingTables(), model->getCurrentMap(), {}, model->getTriggerMode());
            }
            checkCleanUpload (before);
            return decoder.lastUpload();
        }

        void checkCleanUpload (int completedBefore)
        {
            EXPECT_EQ (decoder.protocolErrors().joinIntoString ("\n"), "");
            EXPECT_EQ (decoder.getNumCompletedUploads(), completedBefore + 1);
        }

        static juce::String hex (const SimulatedMappingDecoder::Descriptor& d) { return vexa::test::hexBytes (d); }
        static juce::String hex (const std::vector<juce::uint8>& b)            { return vexa::test::hexBytes (b); }

        juce::ValueTree control (int id) const { return model->getCurrentMap().getControlById (id); }

        /** Switches the mode as the editor does: the new current map is then regenerated
            from the factory rules and working tables. */
        void useMode (CtMode mode)
        {
            model->setCurrentMode (mode);
            MappingRules::regenerateMap (model->getWorkingTables(), model->getCurrentMap(), SurfacePage());
        }

        /** Edits the current map's controls, saves it, and loads the file again as the
            editor's "Load File" does: the user-defined values go into the working tables,
            then the map is regenerated from them. */
        void editSaveAndLoad (const std::function<void (const CtMap&)>& edit)
        {
            MappingRules::regenerateMap (model->getWorkingTables(), model->getCurrentMap(), SurfacePage());
            edit (model->getCurrentMap());
            const auto file = folder.file ("edited.vexa");
            ASSERT_TRUE (model->saveCurrentMapping (file).wasOk());
            ASSERT_TRUE (model->openFile (file).wasOk());
            MappingRules::regenerateMap (model->getWorkingTables(), model->getCurrentMap(), SurfacePage());
        }

        FreshModel model;
        vexa::test::TemporaryFolder folder;
        tarvo::VirtualMidiBackend ports;
        tarvo::ScopedMidiBackend useVirtualPorts { ports };
        SimulatedMappingDecoder decoder;
        std::unique_ptr<SimulatedDevice> device;
    };
}

//==============================================================================
TEST_F (MappingUpload, MackieFactoryMapGoesOutAsTheDeviceExpects)
{
    const auto received = upload();

    EXPECT_EQ (hex (received.start.bytes), "F0 1D 03 01 33 00 01 7F F7");
    EXPECT_EQ (received.start.productId, 179);

    // Rows of the factory table; the fourth byte is the kind's down value, never the row's data 2.
    const struct { int id; const char* descriptor; } cases[] = {
        { 1,  "09 90 32 7F 00 00" },   // note 50
        { 47, "09 90 00 7F 00 00" },   // note 0: "value" 0 switches the button off
        { 68, "09 90 60 7F 00 00" },   // zoom/direction: a switch, down value 7F
        { 76, "0B B0 10 40 00 00" },   // knob, controller 16
        { 85, "0B B0 3C 40 00 00" },   // jog wheel, controller 60
        { 86, "09 90 68 7F 00 00" },   // touch sensor, note 104
        { 87, "0E E0 00 00 00 00" },   // fader, pitch bend
    };

    for (const auto& c : cases)
        EXPECT_EQ (hex (received.descriptorOf (c.id)), c.descriptor) << "control " << c.id;
}

TEST_F (MappingUpload, StreamHasItsMessagesInOrderWithThePausesBetweenThem)
{
    const auto received = upload();

    // Wake and start, 261 packets of two data messages, wake and end.
    EXPECT_EQ (received.numMessages, 2 + 522 + 2);
    EXPECT_EQ (decoder.getNumMessagesReceived(), 526);
    ASSERT_EQ (received.descriptors.size(), 87u);
    ASSERT_EQ (received.dataTimesMs.size(), 522u);
    EXPECT_TRUE (received.closingWakeSeen);
    EXPECT_TRUE (received.endSeen);

    // 2 ms after the start message; 1 ms after each packet (the two messages of a packet
    // leave together); 1 ms after the end, which the device cannot see. Sleeps never end early.
    const double slack = 0.05;
    EXPECT_GE (received.dataTimesMs.front() - received.startTimeMs, 2.0 - slack);

    for (size_t packet = 1; packet < 261; ++packet)
        ASSERT_GE (received.dataTimesMs[2 * packet] - received.dataTimesMs[2 * packet - 1], 1.0 - slack)
            << "pause before packet " << packet;

    EXPECT_GE (received.endTimeMs - received.dataTimesMs.back(), 1.0 - slack);
    EXPECT_GE (received.endTimeMs, 2.0 + 260.0 - slack);
}

// The upload's pauses add up to 264 ms: 2 after the start, 1 after each of 261 packets, 1
// after the end. Windows sleeps until its timer's next tick, 15.6 ms by default, unless
// the program asks for a finer one: each 1 ms pause would take 15.6 ms and the upload
// over 4 s. The pause between packets is measured where the device receives them; its
// median, which a busy machine's odd late wake-up does not move, must stay below ten
// times a millisecond.
TEST_F (MappingUpload, ThePausesTakeTheirTimeWithoutStretchingToATimerTick)
{
    const double pausesMs = 2 + 261 + 1;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto received = upload();
    const auto tookMs = juce::Time::getMillisecondCounterHiRes() - started;
    ASSERT_EQ (received.dataTimesMs.size(), 522u);

    std::vector<double> pauses;
    for (size_t packet = 1; packet < 261; ++packet)
        pauses.push_back (received.dataTimesMs[2 * packet] - received.dataTimesMs[2 * packet - 1]);
    std::nth_element (pauses.begin(), pauses.begin() + (long) pauses.size() / 2, pauses.end());
    const auto medianPauseMs = pauses[pauses.size() / 2];

    RecordProperty ("upload_ms", juce::String (tookMs, 1).toStdString());
    RecordProperty ("median_pause_ms", juce::String (medianPauseMs, 2).toStdString());
    std::cout << "the upload took " << juce::String (tookMs, 1) << " ms for " << pausesMs
              << " ms of pauses; the median pause between packets was " << juce::String (medianPauseMs, 2) << " ms\n";
    EXPECT_GE (tookMs, pausesMs - 0.5);
    EXPECT_LT (medianPauseMs, 10.0);
}

TEST_F (MappingUpload, StartMessageNamesProtocolAndModeOfEveryMap)
{
    const struct { CtMode::ID mode; const char* start; } cases[] = {
        { CtMode::mackie,    "F0 1D 03 01 33 00 01 7F F7" },
        { CtMode::logic,     "F0 1D 03 01 33 00 02 7F F7" },
        { CtMode::proTools,  "F0 1D 03 01 33 01 03 7F F7" },
        { CtMode::usrdefMcp, "F0 1D 03 01 33 00 04 7F F7" },
        { CtMode::usrdefHui, "F0 1D 03 01 33 01 04 7F F7" },
    };

    for (const auto& c : cases)
    {
        useMode (c.mode);
        const auto received = uploadWithoutPauses();
        EXPECT_EQ (hex (received.start.bytes), c.start) << CtMode (c.mode).getName();
        EXPECT_EQ (received.descriptors.size(), 87u);
    }
}

TEST_F (MappingUpload, ToggleTriggerModeSetsBitSixOfTheFlags)
{
    model->setTriggerMode (1);

    useMode (CtMode::proTools);
    auto received = upload();
    EXPECT_EQ (hex (received.start.bytes), "F0 1D 03 01 33 41 03 7F F7");
    EXPECT_EQ (received.start.trigger, 1);
    EXPECT_EQ (received.start.protocol, 1);

    useMode (CtMode::mackie);
    EXPECT_EQ (hex (uploadWithoutPauses().start.bytes), "F0 1D 03 01 33 40 01 7F F7");

    // Back to "Trigger": only bit six changes.
    model->setTriggerMode (0);
    EXPECT_EQ (hex (uploadWithoutPauses().start.bytes), "F0 1D 03 01 33 00 01 7F F7");
}

TEST_F (MappingUpload, LogicProSendsItsOwnWorkingRows)
{
    useMode (CtMode::logic);
    const auto received = uploadWithoutPauses();

    EXPECT_EQ (hex (received.descriptorOf (4)), "09 90 4D 7F 00 00");   // note 77 in Logic Pro, 76 elsewhere
    EXPECT_EQ (hex (received.descriptorOf (5)), "09 90 33 7F 00 00");
}

TEST_F (MappingUpload, UserDefinedMcpSendsTheEditedRowUnlessTheButtonIsOff)
{
    useMode (CtMode::usrdefMcp);
    editSaveAndLoad ([] (const CtMap& map)
    {
        auto button = map.getControlById (20);
        button.setProperty (Tags::type, "cc", nullptr);
        button.setProperty (Tags::chan, 3, nullptr);
        button.setProperty (Tags::value, 20, nullptr);
    });

    EXPECT_EQ (hex (uploadWithoutPauses().descriptorOf (20)), "0B B2 14 7F 00 00");

    // "value" 0 sends the switched-off descriptor whatever the row holds.
    control (20).setProperty (Tags::value, 0, nullptr);
    const auto received = upload();
    EXPECT_EQ (hex (received.descriptorOf (20)), "09 90 00 7F 00 00");
    EXPECT_EQ (hex (received.descriptorOf (21)), "09 90 35 7F 00 00");   // untouched neighbour, note 53
}

TEST_F (MappingUpload, ProToolsSendsHuiSwitchesVpotsAndAVolumeFader)
{
    useMode (CtMode::proTools);
    const auto received = upload();

    EXPECT_EQ (hex (received.start.bytes), "F0 1D 03 01 33 01 03 7F F7");

    const struct { int id; const char* descriptor; } cases[] = {
        { 1,  "0B B0 0F 09 2F 41" },   // "Edit", pair (9, 65)
        { 68, "0B B0 0F 0D 2F 40" },   // "Up", pair (13, 64)
        { 76, "0B B0 40 40 00 00" },   // "Pan.1": V-pot of channel 0
        { 79, "0B B0 42 40 00 00" },   // "Pan.3"
        { 85, "0B B0 0F 0D 2F 40" },   // jog wheel
        { 86, "0B B0 0F 00 2F 40" },   // touch sensor, "Touch.1" (0, 64)
        { 87, "0B B0 00 00 20 00" },   // "Vol.1", pair (32, 0): fader of channel 0
    };

    for (const auto& c : cases)
        EXPECT_EQ (hex (received.descriptorOf (c.id)), c.descriptor) << "control " << c.id;
}

TEST_F (MappingUpload, HuiFaderIsAVpotForThePanFunctionsAndAFaderOtherwise)
{
    useMode (CtMode::usrdefHui);

    // The function index in "value" decides; the channel comes from "value2" alone.
    const struct { int value, value1, value2; const char* descriptor; } cases[] = {
        { 12, 64, 3,  "0B B0 43 40 00 00" },   // "Pan.4"
        { 9,  64, 0,  "0B B0 40 40 00 00" },   // "Pan.1", the first pan
        { 17, 64, 8,  "0B B0 48 40 00 00" },   // the empty entry counts as a pan
        { 8,  32, 8,  "0B B0 08 00 28 00" },   // "Vol.M", the last volume
        { 3,  32, 3,  "0B B0 03 00 23 00" },   // "Vol.4"
        { 18, 64, 5,  "0B B0 05 00 25 00" },   // no function of the list: volume
        { 12, 64, 19, "0B B0 43 40 00 00" },   // only the low nibble of "value2" travels
    };

    for (const auto& c : cases)
    {
        auto fader = control (87);
        fader.setProperty (Tags::value, c.value, nullptr);
        fader.setProperty (Tags::v1, c.value1, nullptr);
        fader.setProperty (Tags::v2, c.value2, nullptr);

        EXPECT_EQ (hex (uploadWithoutPauses().descriptorOf (87)), c.descriptor) << "value " << c.value;
    }
}

TEST_F (MappingUpload, HuiJogWheelSendsItsFixedPairWhateverItsNodeHolds)
{
    for (const auto mode : { CtMode::proTools, CtMode::usrdefHui })
    {
        useMode (mode);
        auto jog = control (85);
        jog.setProperty (Tags::v1, 9, nullptr);
        jog.setProperty (Tags::v2, 65, nullptr);

        EXPECT_EQ (hex (uploadWithoutPauses().descriptorOf (85)), "0B B0 0F 0D 2F 40") << CtMode (mode).getName();
    }
}

TEST_F (MappingUpload, ZoomDirectionPairsAreSharedByBothHuiModes)
{
    // Control 68 becomes "Edit" in User Define HUI, through a loaded file.
    useMode (CtMode::usrdefHui);
    editSaveAndLoad ([] (const CtMap& map)
    {
        auto zoom = map.getControlById (68);
        zoom.setProperty (Tags::v1, 9, nullptr);
        zoom.setProperty (Tags::v2, 65, nullptr);
    });

    EXPECT_EQ (hex (uploadWithoutPauses().descriptorOf (68)), "0B B0 0F 09 2F 41");

    // Pro Tools still holds the factory pair in its map, but sends the changed one.
    useMode (CtMode::proTools);
    EXPECT_EQ ((int) control (68)[Tags::v1], 13);
    EXPECT_EQ ((int) control (68)[Tags::v2], 64);

    const auto received = upload();
    EXPECT_EQ (hex (received.descriptorOf (68)), "0B B0 0F 09 2F 41");
    EXPECT_EQ (hex (received.descriptorOf (69)), "0B B0 0F 0D 2F 44");   // "Down", unchanged
}

TEST_F (MappingUpload, HuiButtonsSendTheirNodesPairWithoutCheckingIt)
{
    useMode (CtMode::usrdefHui);
    auto button = control (2);
    button.setProperty (Tags::v1, 300, nullptr);   // only the low eight bits travel
    button.setProperty (Tags::v2, 0xab, nullptr);

    EXPECT_EQ (hex (uploadWithoutPauses().descriptorOf (2)), "0B B0 0F 2C 2F AB");
}

TEST_F (MappingUpload, ControlsMissingFromALoadedMapReadAsZero)
{
    // A hand-made file with one control: the others have no node.
    const auto file = folder.file ("sparse.vexa");
    ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<map mode=\"pro-tools\" name=\"sparse\" protocol=\"1\" mck=\"midi-values\">\n"
                                       "  <controls>\n"
                                       "    <control id=\"3\" kind=\"button\" type=\"cc\" chan=\"1\" value=\"58\" value1=\"9\" value2=\"66\"/>\n"
                                       "  </controls>\n"
                                       "</map>\n"));

    ASSERT_TRUE (model->openFile (file).wasOk());
    ASSERT_EQ (model->getCurrentMode().getType(), (int) CtMode::proTools);

    const auto received = uploadWithoutPauses();
    EXPECT_EQ (hex (received.descriptorOf (3)), "0B B0 0F 09 2F 42");
    EXPECT_EQ (hex (received.descriptorOf (1)), "0B B0 0F 00 2F 00");
    EXPECT_EQ (hex (received.descriptorOf (87)), "0B B0 00 00 20 00");
}

//==============================================================================
// Failures: each names the output and sends nothing.

TEST_F (MappingUpload, FailuresNameTheOutputAndSendNothing)
{
    const struct
    {
        const char* what;
        const char* chosenName;
        std::function<void (MappingUpload&, UnreliableMidi&)> arrange;
        const char* message;
    }
    cases[] = {
        { "no output chosen", "", {}, "No device selected" },
        { "name differs in case", "dorrenzuza", {}, "dorrenzuza: device does not exist" },
        { "device unplugged after it was chosen", "DorrenZuza",
          [] (MappingUpload& t, UnreliableMidi&) { t.device = nullptr; },
          "DorrenZuza: device does not exist" },
        { "output cannot be opened", "DorrenZuza",
          [] (MappingUpload&, UnreliableMidi& midi) { midi.refuseToOpen = true; },
          "DorrenZuza: could not open device" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        if (device == nullptr)
        {
            device = std::make_unique<SimulatedDevice> (ports);
            decoder.attachTo (*device);
        }

        decoder.reset();
        UnreliableMidi midi (ports);
        tarvo::ScopedMidiBackend useUnreliable (midi);

        if (c.arrange)
            c.arrange (*this, midi);

        model->setCurrentOutputDevice (c.chosenName);
        const auto result = model->sendCurrentMap();

        EXPECT_TRUE (result.failed());
        EXPECT_EQ (result.getErrorMessage(), c.message);
        EXPECT_EQ (decoder.getNumMessagesReceived(), 0);
        EXPECT_EQ (ports.getNumOpenOutputs(), 0);

        if (juce::String (c.chosenName).isEmpty())
            EXPECT_EQ (midi.listings + midi.opens, 0) << "the MIDI system was asked";
    }
}

TEST_F (MappingUpload, PortListChangingWhileOpeningNeverLeadsToAnotherDevice)
{
    device = nullptr;

    // The chosen output goes away just before it is opened, and another suitable output
    // moves into its place in the list.
    SimulatedMappingDecoder other;
    const int chosen = ports.addOutput ("Dorren A");
    ports.addOutput ("Dorren B", [&other] (const juce::MidiMessage& m) { other.receive (m); });

    UnreliableMidi midi (ports);
    midi.beforeOpening = [&] { ports.removePort (chosen); };
    tarvo::ScopedMidiBackend useUnreliable (midi);

    model->setCurrentOutputDevice ("Dorren A");
    const auto result = model->sendCurrentMap();

    EXPECT_EQ (result.getErrorMessage(), "Dorren A: could not open device");
    EXPECT_EQ (other.getNumMessagesReceived(), 0);
    EXPECT_EQ (ports.getNumOpenOutputs(), 0);
}

TEST_F (MappingUpload, DeviceUnpluggedDuringTheStreamGoesUnnoticed)
{
    device = nullptr;

    std::atomic<int> received { 0 };
    int port = 0;
    port = ports.addOutput (devicePort, [&] (const juce::MidiMessage&)
    {
        if (++received == 100)
            ports.removePort (port);
    });

    const auto result = model->sendCurrentMap();

    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (received.load(), 100);
    EXPECT_EQ (ports.getNumOpenOutputs(), 0);
}
