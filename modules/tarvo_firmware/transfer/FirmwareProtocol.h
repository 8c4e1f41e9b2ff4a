#pragma once

namespace tarvo
{

// The firmware-upgrade protocol of the maker's devices.
//
// A device in normal operation is asked by a SysEx request to restart into its boot
// loader; it then shows up with a second MIDI port named "Tarvo firmware upgrade ...".
// The boot loader speaks in byte frames carried one byte per Note On message (see
// MidiWire.h): connect, erase, the image in 512-byte write frames, reset. Every frame
// starts with ten 55 bytes and the signature 1D 03 00 49, then the command, and ends in
// the sum of all its other bytes modulo 256. The device answers each frame with a Note On
// on channel 16: 9F, the command, a value (7F means fault).

/** Runs the message loop for this many milliseconds, in slices of at most 100 ms.
    0 handles what is pending and returns. The upgrader's only way of waiting: the window
    stays responsive and Esc reaches it while a device is being waited for. */
void sleep_ms (int ms);

//==============================================================================
/** The 9-byte firmware-upgrade request (bytes 3 and 4 are replaced by the upgrade id). */
extern const juce::uint8 firmwareUpgradeRequest[9];
/** The 8-byte short form used by the oldest boot loaders. */
extern const juce::uint8 firmwareUpgradeRequest8[8];

/** The request for a product: its upgrade id as two 7-bit bytes, high part first.
    A length of 8 or less gives the short form, anything longer the normal 9-byte form. */
juce::MidiMessage makeFirmwareUpgradeRequestOfLength (int productId, int length);

/** The normal 9-byte request for a product. */
juce::MidiMessage makeFirmwareUpgradeRequest (int productId);

/** The burst that sends a device in normal operation into its boot loader: the wake
    message and the request in the form the product's row asks for (short form for the
    products that only know it), and for the products whose first boot loader missed the
    first request, a second short one 2 ms later. */
void sendFirmwareUpgradeRequest (MidiOutputPort& output, int productId);

//==============================================================================
constexpr int commandFrameSize = 17;
constexpr int writeFrameSize   = 530;
constexpr int writeBlockSize   = 512;
constexpr int writeHeaderSize  = 17;

/** Image sizes a transfer accepts: at least one block, below 2 MiB (the boot loader's flash). */
constexpr juce::uint64 minimumFirmwareSize = 512;
constexpr juce::uint64 firmwareSizeLimit   = 0x200000;

// A download stops where the transfer would refuse the image anyway.
static_assert (FirmwareDownload::sizeLimit == (juce::int64) firmwareSizeLimit, "the download's limit is the transfer's");

/** Replies of the boot loader (the second byte of 9F code value). */
enum BootLoaderCommand : juce::uint8
{
    cmdErase   = 0x00,
    cmdWrite   = 0x01,
    cmdReset   = 0x02,
    cmdConnect = 0x7f
};

/** The reply value that reports a fault, whatever the code. */
constexpr juce::uint8 replyFault = 0x7f;

using CommandFrame = std::array<juce::uint8, commandFrameSize>;
using WriteFrame   = std::array<juce::uint8, writeFrameSize>;

/** Frame templates; their checksum byte is left 0 and filled in by the builders below. */
extern const juce::uint8 midiConnect[commandFrameSize];
extern const juce::uint8 midiErase[commandFrameSize];
extern const juce::uint8 midiReset[commandFrameSize];
extern const juce::uint8 midiWrite[writeFrameSize];

/** Erase codes by product id (0-199), as the product rows give them: 71 for the models
    with the larger flash, else 70. */
extern const std::array<juce::uint8, 200> eraseCodes;

/** The erase code of a product; 70 for ids outside the table. */
juce::uint8 eraseCodeOf (int productId);

/** The sum of the bytes modulo 256. */
juce::uint8 frameChecksum (const juce::uint8* bytes, size_t count);

CommandFrame makeConnectFrame();
CommandFrame makeEraseFrame (int productId);
CommandFrame makeResetFrame();

/** The write frame of one block. `available` bytes of `data` remain in the image: a
    block that runs past the end of the image is filled up with zero bytes, never with
    whatever lies behind the image in memory. */
WriteFrame makeWriteFrame (juce::uint8 blockNumber, const juce::uint8* data, juce::uint64 available);

/** Makes a device leave its boot loader without a transfer: the wake message, then the
    reset frame, each message followed by 1 ms of message loop. */
void sendResetSequence (MidiOutputPort& output);

} // namespace tarvo
