/*
 * Exercises the monitor's data path without a window. MessageReader turns raw bytes into a
 * MonitorEntry whose meaning and control fields depend on the working tables and map it was built
 * with. MonitorLog keeps those entries within a capacity and folds an upload's outgoing messages
 * into one entry opened by uploadStarted and closed by uploadEnded. IncomingQueue buffers messages
 * until takeAll hands them over as a batch. DeviceInput is checked separately, both for pairing an
 * output's name with inputs and for opening and closing an input on the virtual MIDI backend.
 */
#include <gtest/gtest.h>

#include "mapping/MappingRules.h"
#include "ModelSupport.h"
#include "monitor/IncomingQueue.h"
#include "monitor/MessageReader.h"
#include "monitor/MonitorLog.h"
#include "TestSupport.h"
#include "upload/DeviceInput.h"
#include "upload/MappingStream.h"

// The monitor's pieces below the window: how a message reads, which device input goes
// with an output, and the log's bounds and upload entries.

namespace
{
    using Bytes = std::vector<juce::uint8>;

    // Every read here is incoming at time 0, so the tests compare only the decoded fields.
    MonitorEntry readIn (MessageReader& reader, const Bytes& bytes)
    {
        return reader.read (bytes.data(), (int) bytes.size(), MonitorEntry::Direction::in, 0.0);
    }

    /** A map of the mode with its factory functions, as the editor shows it. */
    CtMap factoryMap (const WorkingTables& tables, CtMode::ID mode)
    {
        // The map starts with only its mode; regenerateMap fills it from the working tables for
        // the default SurfacePage, as the editor shows it.
        const CtMap map { CtMode (mode) };
        MappingRules::regenerateMap (tables, map, SurfacePage());
        return map;
    }

    // The bytes are fixed, so log tests tell entries apart only by timeMs and direction.
    MonitorEntry entryAt (double timeMs, MonitorEntry::Direction direction = MonitorEntry::Direction::in)
    {
        MonitorEntry entry;
        entry.timeMs = timeMs;
        entry.direction = direction;
        entry.bytes = { 0x90, 0x10, 0x7f };
        return entry;
    }
}

TEST (MessageDecoding, MessagesReadWithTheirChannelNumberNameAndValue)
{
    const vexa::test::FreshModel model;
    MessageReader mackie (model->getWorkingTables(), factoryMap (model->getWorkingTables(), CtMode::mackie));

    struct Case { Bytes bytes; const char* meaning; };
    // The channel is the status byte's low nibble plus one, e.g. 0x95 gives channel 6 and 0x8f
    // channel 16. Pitch bend joins two 7-bit bytes as low + high × 128: 0x00 + 0x40 × 128 = 8192.
    // A program change (0xc0) falls through to "Other message".
    const Case cases[] = {
        { { 0x90, 0x3c, 0x7f },       "Note On, channel 1, 60 C(4), velocity 127" },
        { { 0x95, 0x3c, 0x00 },       "Note Off, channel 6, 60 C(4), velocity 0" },   // velocity 0 releases
        { { 0x8f, 0x45, 0x40 },       "Note Off, channel 16, 69 A(4), velocity 64" },
        { { 0xb2, 0x07, 0x64 },       "Control Change, channel 3, 7 Volume*(GM), value 100" },
        { { 0xb0, 0x03, 0x01 },       "Control Change, channel 1, 3, value 1" },
        { { 0xe8, 0x00, 0x40 },       "Pitch Bend, channel 9, value 8192" },
        { { 0xf0, 0x1d, 0x03, 0xf7 }, "SysEx, 4 bytes" },
        { { 0xc0, 0x05 },             "Other message" },
    };

    // The failure message prints the case's bytes in hex so the failing case can be found.
    for (const auto& c : cases)
        EXPECT_EQ (readIn (mackie, c.bytes).meaning, c.meaning) << MessageDecoding::hexOf (c.bytes.data(), (int) c.bytes.size());
}

TEST (MessageDecoding, MackieNotesCarryTheReferencesFunctionName)
{
    const vexa::test::FreshModel model;
    auto map = model->getCurrentMap();
    // Setting the map's mck property to the steinberg references makes note 50 also carry that
    // reference's function name, Flip.
    map.getState().setProperty (Tags::mck, CtRefs (CtRefs::steinberg).getSlug(), nullptr);
    MessageReader reader (model->getWorkingTables(), map);

    EXPECT_EQ (readIn (reader, { 0x90, 50, 0x7f }).meaning, "Note On, channel 1, 50 D(3) Flip, velocity 127");
}

TEST (MessageDecoding, HuiZoneAndPortReadAsTheFunction)
{
    const vexa::test::FreshModel model;
    MessageReader reader (model->getWorkingTables(), factoryMap (model->getWorkingTables(), CtMode::proTools));

    // Zone 9, port 1 is "Edit" (pair 9, 65).
    EXPECT_EQ (readIn (reader, { 0xb0, 0x0f, 0x09 }).meaning, "Control Change, channel 1, 15 HUI zone, value 9");
    // The reader remembers the zone from the previous CC 15, so the port message on CC 47 resolves
    // to zone 9's function. Byte 0x41 reads as port 1 pressed and 0x01 as port 1 released.
    const auto pressed = readIn (reader, { 0xb0, 0x2f, 0x41 });
    EXPECT_EQ (pressed.meaning, "Control Change, channel 1, 47 HUI port 1 pressed (zone 9: Edit)");
    EXPECT_EQ (readIn (reader, { 0xb0, 0x2f, 0x01 }).meaning, "Control Change, channel 1, 47 HUI port 1 released (zone 9: Edit)");
    // The pressed port also resolves to control 1, whose factory function in this mode is Edit.
    EXPECT_EQ (pressed.controlId, 1);
    EXPECT_TRUE (pressed.control.startsWith ("#1 Channel button 1, layer 1 [Edit]")) << pressed.control;

    // A port before any zone names nothing.
    MessageReader fresh (model->getWorkingTables(), factoryMap (model->getWorkingTables(), CtMode::proTools));
    // A new reader has seen no zone, so the same bytes name no function and give controlId 0: zone
    // state lives in each reader.
    const auto orphan = readIn (fresh, { 0xb0, 0x2f, 0x41 });
    EXPECT_EQ (orphan.meaning, "Control Change, channel 1, 47 HUI port 1 pressed");
    EXPECT_EQ (orphan.controlId, 0);
}

TEST (DeviceInput, InputsPairWithTheOutputByName)
{
    struct Case { const char* output; juce::StringArray inputs; juce::Array<int> paired; };
    // paired holds indices into inputs, best match first. An exact name ranks before one differing
    // in case or in in/out words, e.g. {1, 0, 2}. Empty names, and a name with an extra suffix
    // such as " 2", pair with nothing.
    const Case cases[] = {
        { "DorrenZuza",       { "Other", "DorrenZuza" },                         { 1 } },
        // The very same name first, then names that differ in case or in/out words.
        { "DorrenZuza",       { "dorrenzuza", "DorrenZuza", "DorrenZuza In" },    { 1, 0, 2 } },
        { "DorrenZuza OUT",   { "DorrenZuza IN" },                               { 0 } },
        { "MIDIOUT2 (Zuza)",  { "MIDIIN2 (Zuza)" },                              {} },
        { "",                 { "" },                                            {} },
        { "DorrenZuza",       { "DorrenZuza 2" },                                {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (DeviceInput::pairedInputs (c.output, c.inputs), c.paired) << c.output;
}

TEST (DeviceInput, OpensThePairedInputAndClosesIt)
{
    tarvo::VirtualMidiBackend ports;
    // For the test's scope, the program's MIDI access goes to these virtual ports.
    const tarvo::ScopedMidiBackend use (ports);
    const int inputId = ports.addInput ("DorrenZuza");
    ports.addInput ("Other");

    // The callback may run on the backend's delivery thread, hence the atomic counter and
    // waitUntilDelivered before reading it.
    std::atomic<int> received { 0 };
    DeviceInput::Port port ([&] (const juce::MidiMessage&) { ++received; });

    // A name with no paired input fails and opens nothing.
    EXPECT_FALSE (port.openFor ("Nothing"));
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
    ASSERT_TRUE (port.openFor ("DorrenZuza"));
    EXPECT_EQ (port.getName(), "DorrenZuza");

    ports.sendToInput (inputId, juce::MidiMessage::noteOn (1, 1, (juce::uint8) 1));
    ports.waitUntilDelivered();
    EXPECT_EQ (received.load(), 1);

    port.openFor ("");   // another output: the old input closes
    EXPECT_EQ (ports.getNumOpenInputs(), 0);
}

TEST (MonitorLog, KeepsTheNewestEntriesUpToItsCapacity)
{
    // With capacity 3, adding entries at times 0 to 4 drops the two oldest. Front is then 2 and
    // back is 4, while totalAdded still counts all five.
    MonitorLog log (3);
    for (int i = 0; i < 5; ++i)
        log.add (entryAt (i));

    ASSERT_EQ (log.size(), 3u);
    EXPECT_EQ (log.entries().front().timeMs, 2.0);
    EXPECT_EQ (log.entries().back().timeMs, 4.0);
    EXPECT_EQ (log.totalAdded(), 5u);

    log.clear();
    EXPECT_EQ (log.size(), 0u);
}

TEST (MonitorLog, AnUploadIsOneEntryAndIncomingMessagesStayBesideIt)
{
    const vexa::test::FreshModel model;
    MessageReader reader (model->getWorkingTables(), model->getCurrentMap());
    MonitorLog log;

    // The stream is walked message by message: a frame starting with 0xf0 is taken as 9 bytes,
    // anything else as a 3-byte message.
    const auto stream = MappingStream::bytesOf (model->getWorkingTables(), model->getCurrentMap());
    const auto* bytes = static_cast<const juce::uint8*> (stream.getData());

    // Between uploadStarted and uploadEnded the outgoing messages are gathered into one upload
    // entry. The incoming entry added meanwhile stays a separate entry, so the log ends with two.
    // The upload's duration is 1270 − 1000 = 270 ms.
    log.uploadStarted (1000.0);
    for (size_t i = 0; i < stream.getSize();)
    {
        const int size = bytes[i] == 0xf0 ? 9 : 3;
        log.add (reader.read (bytes + i, size, MonitorEntry::Direction::out, 1000.0));
        if (i == 30)
            log.add (entryAt (1001.0));   // the device speaks meanwhile
        i += (size_t) size;
    }
    log.uploadEnded (1270.0);

    ASSERT_EQ (log.size(), 2u);
    const auto& upload = log.entries().front();
    ASSERT_TRUE (upload.isUpload());
    EXPECT_EQ (upload.meaning, "Upload: start, 87 descriptors, end, 526 messages in 270 ms");
    EXPECT_EQ (upload.uploadMessages->size(), 526u);
    EXPECT_TRUE (log.entries().back().isIncoming());

    // trimEnd drops the trailing newline so fromLines yields no empty last line. The in filter
    // gives the single incoming line.
    const auto inOnly = juce::StringArray::fromLines (log.textOf (MonitorLog::Filter::in).trimEnd());
    EXPECT_EQ (inOnly.size(), 1);
    const auto outOnly = juce::StringArray::fromLines (log.textOf (MonitorLog::Filter::out).trimEnd());
    // The out filter gives the upload line plus its 526 messages, each indented by four spaces:
    // 527 lines.
    ASSERT_EQ (outOnly.size(), 527);
    EXPECT_TRUE (outOnly[1].startsWith ("    ")) << outOnly[1];
    EXPECT_TRUE (outOnly[1].contains ("out  EF 7F 7F")) << outOnly[1];
}

TEST (MonitorFlood, AMillionMessagesLeaveTheQueueAndTheLogBounded)
{
    const vexa::test::FreshModel model;
    MessageReader reader (model->getWorkingTables(), model->getCurrentMap());
    MonitorLog log;
    // The queue holds as many messages as the log's default capacity, so each 25000-message burst
    // overflows it, and takeAll reports how many it had to drop.
    IncomingQueue queue (MonitorLog::defaultCapacity);
    std::vector<IncomingQueue::Item> batch;

    size_t dropped = 0, logged = 0;
    juce::int64 afterWarmUp = 0;
    constexpr int total = 1000000, burst = 25000;

    for (int i = 0; i < total; ++i)
    {
        // i & 0x7f keeps the note number within a MIDI data byte.
        queue.push (juce::MidiMessage (0x90, i & 0x7f, 0x7f), (double) i);

        if ((i + 1) % burst == 0)
        {
            dropped += queue.takeAll (batch);
            for (const auto& item : batch)
                log.add (reader.read (item.message, MonitorEntry::Direction::in, item.timeMs));
            logged += batch.size();
            // Memory is sampled after four of the 40 bursts, once allocations have settled. The
            // final check therefore bounds growth over the remaining 36 bursts.
            if (i + 1 == 4 * burst)
                afterWarmUp = vexa::test::residentBytes();
        }
    }

    // The queue kept the newest messages of each burst, the log the newest of all.
    EXPECT_EQ (logged + dropped, (size_t) total);
    // Each of the 1000000 / 25000 = 40 bursts delivers exactly a full queue to the log.
    EXPECT_EQ (logged, (size_t) (total / burst) * MonitorLog::defaultCapacity);
    EXPECT_EQ (log.size(), MonitorLog::defaultCapacity);
    EXPECT_EQ (log.entries().back().timeMs, (double) (total - 1));
    if (vexa::test::residentMemoryIsMeaningful)   // not under the sanitizers' quarantine
        EXPECT_LT (vexa::test::residentBytes() - afterWarmUp, (juce::int64) 16 * 1024 * 1024);
}
