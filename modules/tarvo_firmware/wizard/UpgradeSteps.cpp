// What the wizard's five step buttons do, and the sweep that brings devices out of
// their boot loader.

namespace tarvo
{

namespace
{
    const char* const wizardTitle = "Firmware Upgrade";
    const char* const deviceChooserTitle = "Choose Your Tarvo Device";
    const char* const connectOnlyOne = "Connect ONLY the device you want to update.";

    /** The raw "TARVO ... Midi" boards of the factory floor, which test mode accepts. */
    bool isFactoryBoardName (const juce::String& name)
    {
        return name.toLowerCase().trim().matchesWildcard ("TARVO*Midi*", true);
    }

    bool anyUpgradeModeOutput()
    {
        return FirmwareUpgradeComponent::countPortsContaining (upgradePortFragment, true) > 0;
    }

    /** Keeps the screen awake, and the window in front, while a transfer runs. Only a
        window on the screen has a screen saver to keep away. */
    class ScopedTransferWindow
    {
    public:
        explicit ScopedTransferWindow (juce::Component& wizard)
            : window (wizard.getTopLevelComponent()->isOnDesktop() ? wizard.getTopLevelComponent() : nullptr)
        {
            if (window != nullptr)
            {
                window->toFront (true);
                juce::Desktop::setScreenSaverEnabled (false);
            }
        }

        ~ScopedTransferWindow()
        {
            if (window != nullptr)
                juce::Desktop::setScreenSaverEnabled (true);
        }

    private:
        juce::Component* window;
        JUCE_DECLARE_NON_COPYABLE (ScopedTransferWindow)
    };
}

//==============================================================================
FirmwareUpgradeComponent::MidiInputHandler& FirmwareUpgradeComponent::transferHandler()
{
    if (handler == nullptr)
        handler = std::make_unique<MidiInputHandler> (*this);

    return *handler;
}

//==============================================================================
// Step 1: Connect

void FirmwareUpgradeComponent::doStep1()
{
    const Busy busy (*this);

    if (isClosing())
        return;

    online = onlineAtStart;
    selectedDevice.clear();
    flags.abortRequested = false;
    updateProgress (-1);
    lockStepButtons (true);

    const auto waited = waitForAnInput();

    SetTitle ({}, false);
    lockStepButtons (false);
    updateProgress (-1);

    if (! waited || resumeUnitInBootLoader())
        return;

    // The chooser warns by itself when it finds no unit, before its window opens; a
    // close during that warning ends it, and then the chooser does not open at all.
    auto chooser = std::make_unique<UpgradePortChooser> (flags, currentPid, juce::String());

    if (stepDialogs.runChooser (*chooser, deviceChooserTitle) == 0)
    {
        SetTitle ({}, false);
        updateProgress (-1);
        return;
    }

    selectedDevice = chooser->getLastSelectedDevice();
    setCurrentProduct (chooser->getSelectedProduct());
    chooser.reset();

    judgeStep1Choice();
}

bool FirmwareUpgradeComponent::waitForAnInput()
{
    // A device that was just plugged in takes a moment to show up. The title counts the
    // seconds; after the last look the chooser opens anyway and warns by itself.
    const auto looks = (flags.autoMode ? 4 : 3) * 5;

    for (int look = 0; look < looks; ++look)
    {
        if (isClosing())
            return false;

        // A unit left in its boot loader is there already: nothing to wait for.
        if (! DeviceHelpers::getNormalPortNames (false, ! flags.factoryTestMode).isEmpty() || anyUpgradeModeOutput()
            || flags.abortRequested)
            return true;

        wizardPause (1000);
        SetTitle ("(" + juce::String (look + 1) + ")", false);
    }

    return ! isClosing();
}

void FirmwareUpgradeComponent::showStepInfo (const juce::String& text)
{
    stepDialogs.showMessage (AlertStyle::information, wizardTitle, text);
}

void FirmwareUpgradeComponent::judgeUnrecognisedChoice()
{
    // The product behind a raw factory board is the one the wizard works for.
    const auto factoryBoardProduct = flags.anyProduct ? previousPid : openedPid;

    if (! isUpgradeModePort (selectedDevice))
    {
        if (flags.factoryTestMode && isFactoryBoardName (selectedDevice))
            acceptDeviceAs (factoryBoardProduct);
        else
            showStepInfo (selectedDevice.quoted() + "\nThis device may be not able to be upgraded by this software.");
    }
    else if (flags.factoryTestMode)
    {
        if (countPortsContaining (upgradePortFragment, true) <= 1)
            acceptDeviceAs (factoryBoardProduct);
        else
            showStepInfo (connectOnlyOne);
    }
    else
    {
        askToLeaveUpgradeMode();
    }
}

void FirmwareUpgradeComponent::judgeStep1Choice()
{
    if (product.isUnknown())
    {
        judgeUnrecognisedChoice();
        return;
    }

    if (anyUpgradeModeOutput())
    {
        // The device picked may be fine, but another unit waits in its boot loader; a
        // transfer could end up on the wrong one.
        askToLeaveUpgradeMode();
        return;
    }

    // Two units of the same name cannot be told apart by their ports.
    const auto onlyOneOfThem = countPortsContaining (selectedDevice, true) <= 1;

    if (flags.anyProduct)
    {
        if (onlyOneOfThem)
            acceptDeviceAs (product);
        else
            showStepInfo (connectOnlyOne);
    }
    else if (product == openedPid)
    {
        if (onlyOneOfThem)
            acceptDeviceAs (openedPid);
        else
            showStepInfo (connectOnlyOne);
    }
    else
    {
        showStepInfo ("The current Vexa cannot upgrade for this device.");
    }
}

void FirmwareUpgradeComponent::askToLeaveUpgradeMode()
{
    const auto leave = flags.autoMode
                    || stepDialogs.askYesNo (AlertStyle::information, wizardTitle,
                                             "It looks like some of your units are already in firmware upgrade mode. \n"
                                             " Do you want to let them leave firmware upgrade mode?");

    if (leave && ! releaseUnitsFromBootLoader())
        stepDialogs.showMessage (AlertStyle::warning, wizardTitle,
                                 "It looks like your device is still in firmware upgrade mode. \n"
                                 "Please turn off and turn on the device and try again.");
}

bool FirmwareUpgradeComponent::resumeUnitInBootLoader()
{
    // After a failed upgrade the unit may still wait in its boot loader. The step-1
    // chooser lists no upgrade-mode port as a device (its OK refuses one), so the unit
    // is taken here: exactly one upgrade-mode port and no port of the product in normal
    // operation leave no doubt which unit it is. Step 2 then finds it in upgrade mode
    // already and sends nothing. Test mode takes boot loaders through the chooser.
    if (flags.factoryTestMode || upgradeAndProductPortCounts (currentPid, 16, flags.targetDeviceCatalogue()) != 16)
        return false;

    selectedDevice = upgradePortDisplayName;
    setHeading ("Your unit is still in firmware upgrade mode: the upgrade goes on with it.");
    acceptDeviceAs (currentPid);
    return true;
}

bool FirmwareUpgradeComponent::acceptDeviceAs (int productId)
{
    setCurrentProduct (productId);
    SetTitle (Product::getName (Product (productId), flags.targetDeviceCatalogue()), false);
    updateProgress (0);

    if (flags.autoMode && ! flags.factoryTestMode && ! isClosing())
        doStep2();

    return true;
}

//==============================================================================
// Step 2: Enter

void FirmwareUpgradeComponent::doStep2()
{
    const Busy busy (*this);

    if (isClosing())
        return;

    updateProgress (0);
    lockStepButtons (true);
    wizardPause (100);

    auto output = midiBackend().openOutput (DeviceHelpers::portNameOfDisplayName (selectedDevice));

    // The port is gone: the device may have restarted into its boot loader already.
    const auto success = output == nullptr ? anyUpgradeModeOutput()
                       : isUpgradeModePort (output->getName()) || requestUpgradeMode (*output);

    output.reset();
    lockStepButtons (false);

    if (success)
    {
        updateProgress (1);

        if (flags.autoMode && ! isClosing())
            doStep3();
    }
    else
    {
        updateProgress (flags.factoryTestMode && isFactoryBoardName (selectedDevice) ? 1 : 0);
    }
}

bool FirmwareUpgradeComponent::requestUpgradeMode (MidiOutputPort& output)
{
    // The device restarts into its boot loader and comes back with an upgrade-mode port;
    // a busy device may miss the request, so it goes out up to three times.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        wizardPause (100);
        sendFirmwareUpgradeRequest (output, currentPid);

        for (int look = 0; look < 8; ++look)
        {
            for (int i = 0; i < 5; ++i)
                wizardPause (100);

            if (anyUpgradeModeOutput())
                return true;

            if (flags.abortRequested || isClosing())
                return false;
        }
    }

    return false;
}

//==============================================================================
// Step 3: Activate

void FirmwareUpgradeComponent::doStep3()
{
    const Busy busy (*this);

    if (isClosing())
        return;

    updateProgress (1);
    enableConnectAndEnter (false, false);
    lockStepButtons (true);
    wizardPause (50);

    transferHandler();

    auto chooser = std::make_unique<UpgradePortChooser> (flags, currentPid, upgradePortFragment);
    const auto confirmed = stepDialogs.runChooser (*chooser, deviceChooserTitle) != 0;

    lockStepButtons (false);
    updateProgress (1);

    if (confirmed)
    {
        upgradePortName = DeviceHelpers::portNameOfDisplayName (chooser->getLastSelectedDevice());

        if (! qualifiesAsUpgradePort (upgradePortName, flags.acceptsMidiPortForUpgrade()))
        {
            stepDialogs.showMessage (AlertStyle::warning, "Step 3", "Please select the unit \"Tarvo firmware upgrade\"");
            updateProgress (1);
            stepButtons[0].setEnabled (true);
        }
        else
        {
            openUpgradePort();
        }
    }
    else
    {
        updateProgress (1);
        stepButtons[0].setEnabled (true);
    }

    chooser.reset();

    if (confirmed && flags.autoMode && ! isClosing())
        doStep4();
}

void FirmwareUpgradeComponent::openUpgradePort()
{
    // Two generations of one model share their name in normal operation; only their
    // boot loaders tell them apart.
    if (const auto* row = ProductTable::find (currentPid); row != nullptr && row->bootLoaderGeneration != 0)
    {
        previousPid = currentPid;
        setCurrentProduct (productOnBootLoader (currentPid, bootLoaderMainVersionOf (upgradePortName)));
    }

    // The transfer chooses its erase code, and step 4 checks file names, by the
    // handler's product: a handler made for another product (an earlier round of this
    // wizard, or before the generation was known) must not serve this one.
    if (handler->getProductId() != currentPid)
        handler = std::make_unique<MidiInputHandler> (*this);

    handler->start (upgradePortName);
    sleep_ms (10);

    if (handler->isOpen())
    {
        updateProgress (2);
        stepButtons[0].setEnabled (false);
    }
    else
    {
        stepDialogs.showMessage (AlertStyle::information, "Midi Device",
                                 "Could not open the selected MIDI input device: " + upgradePortName);
        updateProgress (1);
        stepButtons[0].setEnabled (true);
    }
}

//==============================================================================
// Step 4: Select Version (online) or Load File (offline)

void FirmwareUpgradeComponent::doStep4()
{
    const Busy busy (*this);

    if (isClosing())
        return;

    // The step's dialogs and downloads run the message loop; a second click must not
    // start the step again inside itself. Auto mode nests its steps on purpose.
    if (flags.firmwareStepRunning && ! flags.autoMode)
        return;

    updateProgress (2);
    enableConnectAndEnter (false, false);
    transferHandler();

    const UpgradeHelpers::ScopedFlag guard (flags.firmwareStepRunning);

    bool useLocalFile = ! online;
    bool failed = false;

    if (online && ! selectOnlineFirmware (useLocalFile))
        return;

    if (useLocalFile)
        failed = ! loadLocalFirmware();

    if (flags.autoMode && ! failed && ! flags.abortRequested && ! isClosing())
        doStep5();
}

bool FirmwareUpgradeComponent::selectOnlineFirmware (bool& useLocalFile)
{
    firmwares = juce::ValueTree ("firmwares");
    const auto fetched = fetchCatalogue();

    // Cancelled: back to the step before, as it was.
    if (fetched.getErrorMessage() == cancelledMessage)
        return false;

    // No entry (the server is down, did not answer in time, or has nothing for this
    // product): the user can still pick a file that was downloaded by hand.
    if (firmwares.getNumChildren() == 0)
    {
        useLocalFile = true;
        return true;
    }

    if (fetched.failed())
    {
        stepDialogs.showMessageAsync (AlertStyle::plain, wizardTitle, fetched.getErrorMessage());
        return false;
    }

    auto chooser = std::make_unique<FirmwareSelectComponent> (firmwares, flags.autoMode);

    if (stepDialogs.runChooser (*chooser, "Firmware Version") != 1)
        return false;

    downloadChosenFirmware (chooser->getDownloadUrl());
    return true;
}

juce::Result FirmwareUpgradeComponent::fetchCatalogue()
{
    beginServerWait ("Looking for firmware on the server...");
    const auto fetched = fetchAvailableFirmwaresWaiting ((int) product, firmwares, serverWait());
    endServerWait();
    return fetched;
}

void FirmwareUpgradeComponent::downloadChosenFirmware (const juce::URL& address)
{
    // The download file lives until the image is in memory, and goes however the
    // download ends.
    const ScopedDownloadFile temporary;
    firmwareFile = temporary.getFile();

    const auto wait = serverWait();
    FirmwareDownload::Hooks hooks;
    hooks.onRunningChanged = [this] (bool running)
    {
        if (running)
            beginServerWait ("Downloading the firmware...");
        else
            endServerWait();
    };
    hooks.onPoll = [this] (juce::int64 received, juce::int64 total)
    {
        if (cancelRequested)
            return;

        setHeading ("Downloading the firmware... " + juce::String (received / 1024) + " KB");
        setProgressWithinStage (3, (int) received, (int) (total > 0 ? total : FirmwareDownload::sizeLimit));
    };
    hooks.wait = wait.wait;
    hooks.cancelRequested = wait.cancelRequested;

    const auto downloaded = FirmwareDownload::download (address, firmwareFile, hooks);

    if (downloaded.wasOk())
    {
        if (loadImage (firmwareFile, "Firmware Download"))
            enableConnectAndEnter (false, false);
    }
    else if (downloaded.getErrorMessage() != cancelledMessage)
    {
        stepDialogs.showMessage (AlertStyle::warning, "Firmware Download", FirmwareDownload::failureMessage);
    }
}

void FirmwareUpgradeComponent::beginServerWait (const juce::String& text)
{
    headingBeforeWait = getHeading();
    cancelRequested = false;
    waitingForServer = true;
    lockStepButtons (true);
    setHeading (text);
}

void FirmwareUpgradeComponent::endServerWait()
{
    waitingForServer = false;
    cancelRequested = false;
    setHeading (headingBeforeWait);
    lockStepButtons (false);
    updateProgress (2);
}

NetworkWait FirmwareUpgradeComponent::serverWait()
{
    NetworkWait wait;
    wait.wait = sleep_ms;
    wait.cancelRequested = [this] { return cancelRequested || isClosing(); };
    return wait;
}

bool FirmwareUpgradeComponent::loadImage (const juce::File& file, const juce::String& title)
{
    auto& transfer = transferHandler();
    transfer.openProgram (file);
    const auto size = transfer.getProgramSize();

    // Refused here rather than at "Upgrade": the boot loader takes at least one block and
    // has 2 MiB of flash.
    if (size < minimumFirmwareSize || size >= firmwareSizeLimit)
    {
        stepDialogs.showMessage (AlertStyle::warning, title,
                                 "The file has " + juce::String ((juce::int64) size) + " bytes; a firmware image has "
                                     + juce::String ((juce::int64) minimumFirmwareSize) + " to "
                                     + juce::String ((juce::int64) firmwareSizeLimit - 1) + " bytes (less than 2 MiB).");
        transfer.openProgram ({});
        return false;
    }

    updateProgress (3);
    return true;
}

bool FirmwareUpgradeComponent::loadLocalFirmware()
{
    const auto chosen = stepDialogs.chooseFileToOpen ("Choose The Firmware File", firmwareFile, "*.bin");

    if (! chosen.has_value())
        return false;

    firmwareFile = *chosen;
    const auto productId = transferHandler().getProductId();

    if (! isFirmwareFileNameFor (firmwareFile.getFileNameWithoutExtension().toLowerCase().trim(), productId))
    {
        stepDialogs.showMessage (AlertStyle::warning, "Load File",
                                 "Not the matching firmware!\nThe " + Product::getName (Product (productId), flags.targetDeviceCatalogue())
                                     + " takes files named " + expectedFirmwareNames (productId) + ".");
        return false;
    }

    if (! loadImage (firmwareFile, "Load File"))
        return false;

    enableConnectAndEnter (false, false);
    return true;
}

//==============================================================================
// Step 5: Upgrade

void FirmwareUpgradeComponent::doStep5()
{
    const Busy busy (*this);

    if (isClosing())
        return;

    updateProgress (3);
    enableConnectAndEnter (false, false);

    const auto result = transferImage();

    // Closing: the window goes as soon as this returns. A unit the transfer stopped with
    // stays in its boot loader until the destructor's sweep tells it to leave.
    if (isClosing())
        return;

    const auto stopped = result.getErrorMessage() == MidiInputHandler::stoppedMessage;
    announceTransferResult (result, stopped);
    returnToStart();

    if (stopped)
    {
        reportStoppedTransfer();
        return;
    }

    continueSerialRun();
}

juce::Result FirmwareUpgradeComponent::transferImage()
{
    auto& transfer = transferHandler();
    const ScopedTransferWindow transferWindow (*this);
    lockStepButtons (true);

    writingFrames = true;
    const auto result = transfer.sendProgram();
    writingFrames = false;

    transfer.stop();

    if (! isClosing())
        wizardPause (800);

    lockStepButtons (false);
    return result;
}

void FirmwareUpgradeComponent::announceTransferResult (const juce::Result& result, bool stopped)
{
    setHeading ("Firmware Upgrade");

    if (result.wasOk())
    {
        if (! flags.autoMode)
            stepDialogs.showMessage (AlertStyle::information, "Firmware Upgrade Success", "Your firmware has been upgraded!");

        wizardPause (600);
        updateProgress (4);
    }
    else if (! stopped)
    {
        stepDialogs.showMessage (AlertStyle::warning, "Firmware Upgrade Error", result.getErrorMessage());
    }
}

void FirmwareUpgradeComponent::returnToStart()
{
    SetTitle ({}, false);
    wizardPause (300);
    updateProgress (-1);
    wizardPause (600);
    selectedDevice.clear();
    upgradePortName.clear();
    setHeading ("Firmware Upgrade");
}

void FirmwareUpgradeComponent::continueSerialRun()
{
    // Serial mode upgrades one unit after the other on the factory floor, a run at a time.
    if (flags.autoMode && flags.serialMode && ! flags.abortRequested && ! isClosing())
    {
        if (flags.autoModeSuccesses < UpgraderFlags::serialRunLength)
            doStep1();
        else
            flags.autoModeSuccesses = 0;
    }
}

void FirmwareUpgradeComponent::reportStoppedTransfer()
{
    // Esc stopped the transfer between two frames: the unit waits in its boot loader with
    // part of the image, and "Connect" takes it up from there.
    setHeading ("The upgrade was stopped: click \"Connect\" to finish it.");
}

//==============================================================================
// Bringing devices out of their boot loader

void FirmwareUpgradeComponent::sweepUpgradeModePorts()
{
    auto& midi = midiBackend();
    const auto names = midi.getOutputNames();

    // Opened by position: units of the same model show up under the same name, and each
    // of them has to hear the reset.
    for (int i = 0; i < names.size(); ++i)
    {
        if (names[i].isEmpty() || ! qualifiesAsUpgradePort (names[i], flags.acceptsMidiPortForUpgrade()))
            continue;

        if (auto output = midi.openOutput (i))
            sendResetSequence (*output);
    }

    sleep_ms (50);
}

bool FirmwareUpgradeComponent::releaseUnitsFromBootLoader()
{
    sweepUpgradeModePorts();
    return ! anyUpgradeModeOutput();
}

} // namespace tarvo
