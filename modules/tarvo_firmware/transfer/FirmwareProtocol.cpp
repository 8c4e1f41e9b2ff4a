/*
 * Builds and sends the byte sequences of the upgrade protocol: the SysEx request that puts a
 * product into its boot loader, and the fixed-size command and write frames that end in a
 * checksum. The product table's rows decide the per-product parts. The request form sets the
 * length and any second burst. The erase code goes into the erase frame through a 200-entry table
 * built when the program starts. sleep_ms provides the waits between messages.
 */
namespace tarvo
{

void sleep_ms (int ms)
{
    auto* messageManager = juce::MessageManager::getInstance();

    while (ms > 100)
    {
        messageManager->runDispatchLoopUntil (100);
        ms -= 100;
    }

    // A negative time would make the framework's loop run until the program quits.
    messageManager->runDispatchLoopUntil (juce::jmax (0, ms));
}

//==============================================================================
const juce::uint8 firmwareUpgradeRequest[9]  = { 0xf0, 0x1d, 0x03, 0x00, 0x5e, 0x00, 0x7f, 0x7f, 0xf7 };
const juce::uint8 firmwareUpgradeRequest8[8] = { 0xf0, 0x1d, 0x03, 0x00, 0x5e, 0x55, 0x7f, 0xf7 };

namespace
{
    // Products missing from the table use the normal form.
    UpgradeRequestForm requestFormOf (int productId)
    {
        const auto* row = ProductTable::find (productId);
        return row != nullptr ? row->request : UpgradeRequestForm::normal;
    }
}

juce::MidiMessage makeFirmwareUpgradeRequestOfLength (int productId, int length)
{
    const auto upgradeId = upgradeIdOf (productId);
    // The upgrade id is split into two 7-bit bytes: 300 gives high 2 (300>>7) and low 44
    // (300&0x7f).
    const auto high = (juce::uint8) ((upgradeId >> 7) & 0x7f);
    const auto low  = (juce::uint8) (upgradeId & 0x7f);

    // Any length up to 8, zero and negatives included, gives the 8-byte form; any larger length
    // gives the 9-byte form.
    if (length <= 8)
    {
        juce::uint8 bytes[8];
        std::copy (std::begin (firmwareUpgradeRequest8), std::end (firmwareUpgradeRequest8), bytes);
        bytes[3] = high;
        bytes[4] = low;
        return juce::MidiMessage (bytes, (int) sizeof (bytes));
    }

    juce::uint8 bytes[9];
    std::copy (std::begin (firmwareUpgradeRequest), std::end (firmwareUpgradeRequest), bytes);
    bytes[3] = high;
    bytes[4] = low;

    // The stage pianos' boot loaders listen for 7E here.
    if (requestFormOf (productId) == UpgradeRequestForm::stagePiano)
        bytes[7] = 0x7e;

    return juce::MidiMessage (bytes, (int) sizeof (bytes));
}

juce::MidiMessage makeFirmwareUpgradeRequest (int productId)
{
    return makeFirmwareUpgradeRequestOfLength (productId, 9);
}

void sendFirmwareUpgradeRequest (MidiOutputPort& output, int productId)
{
    const auto form = requestFormOf (productId);

    output.sendMessageNow (makeWakeMessage());
    // Form shortOnly sends the 8-byte request. normalThenShort sends the 9-byte one, then, after 2
    // ms of message loop, a second wake message and the 8-byte request. Any other form sends 9
    // bytes once.
    output.sendMessageNow (makeFirmwareUpgradeRequestOfLength (productId, form == UpgradeRequestForm::shortOnly ? 8 : 9));

    if (form == UpgradeRequestForm::normalThenShort)
    {
        sleep_ms (2);
        output.sendMessageNow (makeWakeMessage());
        output.sendMessageNow (makeFirmwareUpgradeRequestOfLength (productId, 8));
    }
}

//==============================================================================
#define TARVO_FRAME_HEAD 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x1d, 0x03, 0x00, 0x49

// Each template holds 14 head bytes, the command, an argument at index 15 and a zero checksum slot
// at index 16. The rest of the write template is zero-initialised.
const juce::uint8 midiConnect[commandFrameSize] = { TARVO_FRAME_HEAD, cmdConnect, 0x00, 0x00 };
const juce::uint8 midiErase[commandFrameSize]   = { TARVO_FRAME_HEAD, cmdErase,   0x70, 0x00 };
const juce::uint8 midiReset[commandFrameSize]   = { TARVO_FRAME_HEAD, cmdReset,   0x00, 0x00 };
const juce::uint8 midiWrite[writeFrameSize]     = { TARVO_FRAME_HEAD, cmdWrite,   0x00, 0x00 };

#undef TARVO_FRAME_HEAD

namespace
{
    // Copies a template and replaces its last byte with the sum of the 16 bytes before it.
    CommandFrame withChecksum (const juce::uint8 (&frameTemplate)[commandFrameSize])
    {
        CommandFrame frame;
        std::copy (std::begin (frameTemplate), std::end (frameTemplate), frame.begin());
        frame[commandFrameSize - 1] = frameChecksum (frame.data(), commandFrameSize - 1);
        return frame;
    }
}

namespace
{
    std::array<juce::uint8, 200> makeEraseTable()
    {
        std::array<juce::uint8, 200> table {};
        table.fill ((juce::uint8) eraseStandardFlash);

        // Row ids outside 0-199 are skipped; ids without a row keep the standard erase code.
        for (const auto& row : ProductTable::rows())
            if (juce::isPositiveAndBelow (row.id, (int) table.size()))
                table[(size_t) row.id] = row.eraseCode;

        return table;
    }
}

const std::array<juce::uint8, 200> eraseCodes = makeEraseTable();

juce::uint8 eraseCodeOf (int productId)
{
    return juce::isPositiveAndBelow (productId, (int) eraseCodes.size()) ? eraseCodes[(size_t) productId]
                                                                       : (juce::uint8) eraseStandardFlash;
}

// Sums as unsigned and keeps the low byte: bytes that add up to 0x1F3 give 0xF3.
juce::uint8 frameChecksum (const juce::uint8* bytes, size_t count)
{
    unsigned sum = 0;
    for (size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return (juce::uint8) (sum & 0xff);
}

CommandFrame makeConnectFrame() { return withChecksum (midiConnect); }
CommandFrame makeResetFrame()   { return withChecksum (midiReset); }

CommandFrame makeEraseFrame (int productId)
{
    CommandFrame frame;
    std::copy (std::begin (midiErase), std::end (midiErase), frame.begin());
    // Replaces the template's 0x70; the checksum is computed only after this change.
    frame[15] = eraseCodeOf (productId);
    frame[commandFrameSize - 1] = frameChecksum (frame.data(), commandFrameSize - 1);
    return frame;
}

// Layout: 17 header bytes with the block number at index 15, then 512 data bytes, then the
// checksum at index 529.
WriteFrame makeWriteFrame (juce::uint8 blockNumber, const juce::uint8* data, juce::uint64 available)
{
    WriteFrame frame;
    std::copy (std::begin (midiWrite), std::begin (midiWrite) + writeHeaderSize, frame.begin());
    frame[15] = blockNumber;

    // With 100 bytes left, 100 are copied and the other 412 are set to zero; available 0 gives an
    // all-zero block.
    const auto count = (size_t) juce::jmin (available, (juce::uint64) writeBlockSize);
    auto* block = frame.data() + writeHeaderSize;
    std::copy (data, data + count, block);
    std::fill (block + count, block + writeBlockSize, (juce::uint8) 0);

    frame[writeFrameSize - 1] = frameChecksum (frame.data(), writeFrameSize - 1);
    return frame;
}

// The wake message and then the 17 frame bytes, one byte per message, each followed by 1 ms of
// message loop.
void sendResetSequence (MidiOutputPort& output)
{
    output.sendMessageNow (makeWakeMessage());
    sleep_ms (1);

    for (const auto byte : makeResetFrame())
    {
        output.sendMessageNow (makeNibbleMessage (byte));
        sleep_ms (1);
    }
}

} // namespace tarvo
