namespace tarvo
{

using Handler = FirmwareUpgradeComponent::MidiInputHandler;

Handler::MidiInputHandler (FirmwareUpgradeComponent& ownerToReport)
    : owner (ownerToReport), productId (ownerToReport.getCurrentPid())
{
    resetStatusBits();
}

Handler::~MidiInputHandler()
{
    stop();
}

//==============================================================================
void Handler::start (const juce::String& portName)
{
    stop();

    auto& midi = midiBackend();
    input  = midi.openInput (portName, this, true);
    output = midi.openOutput (portName);

    if (input != nullptr)
        input->start();
}

void Handler::stop()
{
    if (input != nullptr)
    {
        input->stop();
        input.reset();
    }

    // Also when the input never opened: an output left open would keep the port busy
    // until the next start.
    output.reset();
}

void Handler::openProgram (const juce::File& file)
{
    size = 0;
    image.free();

    // A file the transfer refuses for its size is not read into memory at all: a wrong
    // pick in the file chooser may be gigabytes long.
    const auto fileSize = file.getSize();

    if (fileSize >= (juce::int64) firmwareSizeLimit)
    {
        size = (juce::uint64) fileSize;
        return;
    }

    juce::MemoryBlock data;

    // Only a regular file: a named pipe or a device picked by mistake would block the
    // wizard for ever. Anything else reads as an empty image, which the wizard refuses.
    if (! tarvo::WholeFiles::readRegularFile (file, data, (size_t) firmwareSizeLimit))
        return;

    // One zero byte follows the image in memory.
    image.calloc (data.getSize() + 1);
    std::memcpy (image.get(), data.getData(), data.getSize());
    size = data.getSize();
}

void Handler::resetStatusBits()
{
    resetAcknowledged = 0;
    writeAcknowledged = 0;
    eraseAcknowledged = 0;
    connectAcknowledged = 0;
    fault = 0;
}

Handler::StatusBits Handler::getStatusBits() const noexcept
{
    StatusBits bits;
    bits.reset   = resetAcknowledged.load() != 0;
    bits.write   = writeAcknowledged.load() != 0;
    bits.erase   = eraseAcknowledged.load() != 0;
    bits.connect = connectAcknowledged.load() != 0;
    bits.fault   = fault.load() != 0;
    return bits;
}

//==============================================================================
void Handler::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // The boot loader answers 9F, code, value. The value is looked at first: 7F is a
    // fault whatever the code, so 9F 7F 7F is not a connect acknowledgement.
    if (message.getRawDataSize() != 3)
        return;

    const auto* bytes = message.getRawData();

    if (bytes[0] != 0x9f)
        return;

    if (bytes[2] == replyFault)
    {
        fault = 1;
        return;
    }

    switch (bytes[1])
    {
        case cmdConnect: connectAcknowledged = 1; break;
        case cmdErase:   eraseAcknowledged = 1;   break;
        case cmdWrite:   writeAcknowledged = 1;   break;
        case cmdReset:   resetAcknowledged = 1;   break;
        default:         break;
    }
}

void Handler::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double)
{
}

//==============================================================================
void Handler::wait (int milliseconds)
{
    if (const auto& waitInstead = transferTiming().wait)
        waitInstead (milliseconds);
    else
        sleep_ms (milliseconds);
}

void Handler::pace()
{
    if (++pacingCounter >= 2)
    {
        pacingCounter = 0;

        const auto pause = transferTiming().pacingPauseMs;
        if (pause >= 0)
            wait (pause);
    }
}

void Handler::sendPaced (const juce::MidiMessage& message)
{
    output->sendMessageNow (message);
    pace();
}

void Handler::sendPacedInBlock (const juce::MidiMessage& message)
{
    oneEvent.clear();
    oneEvent.addEvent (message, 0);
    sendMidiBuffer (*output, oneEvent);
    pace();
}

void Handler::transmitCommandFrame (const CommandFrame& frame)
{
    sendPaced (makeWakeMessage());

    for (const auto byte : frame)
        sendPaced (makeNibbleMessage (byte));
}

bool Handler::waitFor (const Flag& flag, const Flag* orThisOne)
{
    const auto& timing = transferTiming();
    const auto isSet = [&] { return flag.load() != 0 || (orThisOne != nullptr && orThisOne->load() != 0); };

    for (int tick = 0; tick < timing.ticksPerWait; ++tick)
    {
        if (isSet())
            return true;

        // The frame is out whole; what it answers no longer matters.
        if (stopRequested)
            return false;

        wait (timing.tickMs);
    }

    // An answer that came during the last tick still counts.
    return isSet();
}

juce::Result Handler::fail (const juce::String& message)
{
    resetStatusBits();
    return juce::Result::fail (message);
}

juce::Result Handler::stopped()
{
    return fail (stoppedMessage);
}

juce::Result Handler::sendProgram()
{
    if (input == nullptr)
        return juce::Result::fail ("No MIDI input device is open");

    if (output == nullptr)
        return juce::Result::fail ("No MIDI output device is open");

    if (size < minimumFirmwareSize || size >= firmwareSizeLimit || image == nullptr)
        return fail ("Firmware exception!");

    resetStatusBits();
    pacingCounter = 0;
    stopRequested = false;

    // The transfer's pacing pauses are a millisecond each; Windows would stretch each to
    // its timer's tick (15.6 ms) unless asked for finer sleeps, for the transfer only.
    const ScopedPreciseSleep onTime;

    // The bar counts the image's bytes and one step each for connect, erase and reset.
    const auto total = (int) size + 3;

    // A stop is looked at between frames only. Once the last block is written the reset
    // goes out all the same: the image is whole, and the reset is what ends the upgrade.
    if (! sendConnect (total))
        return stopRequested ? stopped() : fail ("Could not connect to hardware");

    if (stopRequested)
        return stopped();

    sendErase (total);

    if (stopRequested)
        return stopped();

    if (! sendImage (total))
        return stopRequested ? stopped() : fail ("Could not write new firmware");

    return sendReset();
}

bool Handler::sendConnect (int total)
{
    owner.setProgressWithinStage (4, 0, total);
    owner.setHeading ("Connecting...");

    transmitCommandFrame (makeConnectFrame());
    return waitFor (connectAcknowledged);
}

void Handler::sendErase (int total)
{
    wait (0);
    owner.setProgressWithinStage (4, 1, total);
    owner.setHeading ("Erasing...");

    transmitCommandFrame (makeEraseFrame (productId));

    // Some boot loaders erase without a word; the writes tell whether it worked.
    if (! waitFor (eraseAcknowledged))
        resetStatusBits();
}

bool Handler::sendImage (int total)
{
    wait (0);
    owner.setProgressWithinStage (4, 2, total);
    owner.setHeading ("Installing...");

    juce::uint8 blockNumber = 0;

    for (juce::uint64 position = 0; position < size; position += writeBlockSize)
    {
        if (stopRequested)
            return false;

        const auto frame = makeWriteFrame (blockNumber++, image + position, size - position);

        // Cleared before the first byte goes out: a boot loader that answers while the
        // last pacing pause of the frame still runs must not have its answer thrown away.
        writeAcknowledged = 0;

        for (const auto byte : frame)
            sendPacedInBlock (makeNibbleMessage (byte));

        // Writing a block into flash can take a while; the device gets two waits.
        if (! waitFor (writeAcknowledged) && ! waitFor (writeAcknowledged))
            return false;

        // The last block may be a partial one: the bar stops at the image's end.
        const auto done = juce::jmin (position + writeBlockSize, size);
        owner.setProgressWithinStage (4, (int) done, total);
    }

    return true;
}

juce::Result Handler::sendReset()
{
    wait (0);
    owner.setHeading ("Resetting...");

    resetAcknowledged = 0;
    transmitCommandFrame (makeResetFrame());
    waitFor (resetAcknowledged, &fault);

    // A boot loader that restarts at once never answers the reset; only an explicit fault
    // is reported (the image is in place, the unit just has to be power-cycled).
    if (resetAcknowledged.load() == 0 && fault.load() != 0)
        return fail ("Your firmware has been upgraded! Power off your unit and wait for 5 seconds, "
                     "then turn back on for changes to take effect");

    resetStatusBits();
    wait (0);
    return juce::Result::ok();
}

} // namespace tarvo
