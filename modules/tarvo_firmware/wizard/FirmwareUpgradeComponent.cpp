namespace tarvo
{

namespace
{
    const char* const noteTextString =
        "If your connected Tarvo product model name does not appear on the pull-down menu, "
        "select \"USB Audio Device\" as the MIDI In/Out device";

    const char* const updateDeviceNameHelp =
        "After \"Audio MIDI Setup\" opened.\n\n"
        "1. Check \"Show MIDI Studio\" \non \"Window\" pull-down menu, \nat the top task-bar.\n\n"
        "2. Drag the sroll-bar to find out your device\nand click to select it.\nThen turn off your device.\n\n"
        "3. Click \"Remove Device\" (or press Backspace).\n\n"
        "Then turn on your device again. \nThe displaying name of your device \nwill be updated!";

    /** Key codes of letters compare without case. */
    bool isLetterKey (const juce::KeyPress& key, char letter)
    {
        const auto code = key.getKeyCode();
        return code < 256 && juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) code) == (juce::juce_wchar) letter;
    }
}

juce::String getWindowName()
{
    if (upgraderFlags.bSerial)
        return juce::String::formatted ("Firmware Upgrade[%d/%d]", upgraderFlags._num_UpgradeSuccess, UpgraderFlags::serialRunLength);

    return upgraderFlags.bTest_fwug ? "Firmware Upgrade." : "Firmware Upgrade";
}

//==============================================================================
FirmwareUpgradeComponent::FirmwareUpgradeComponent (int productId, bool onlineMode)
    : online (onlineMode),
      onlineAtStart (onlineMode),
      product (productId),
      currentPid (productId),
      openedPid (productId),
      previousPid (productId),
      windowTitle ("Firmware Upgrade")
{
    upgraderFlags.startWizard (specialPidQ (productId));

    // Download files of a run that was killed in the middle of a download.
    DownloadFiles::removeLeftovers();

    if (online)
        firmwares = juce::ValueTree ("firmwares");

    addHeadingAndProgressBar();
    addStepRows();
    addNote();
    addButtons();
    paintLabelsBlack();

    setWantsKeyboardFocus (true);
    updateButtonEnablement();
    setSize (514, 491);
}

void FirmwareUpgradeComponent::addHeadingAndProgressBar()
{
    heading.setText ("Upgrade Progress", juce::dontSendNotification);
    heading.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (heading);

    progressBar.setPercentageDisplay (true);
    progressBar.setColour (juce::ProgressBar::foregroundColourId, juce::Colours::skyblue);
    addAndMakeVisible (progressBar);
}

void FirmwareUpgradeComponent::addStepRows()
{
    for (int n = 0; n < numSteps; ++n)
    {
        const auto stepName = "Step " + juce::String (n + 1);

        auto& step = stepLabels[(size_t) n];
        step.setText (stepName, juce::dontSendNotification);
        step.setJustificationType (juce::Justification::centred);
        addAndMakeVisible (step);

        auto& row = rowLabels[(size_t) n];
        row.setText (stepName + ":", juce::dontSendNotification);
        row.setJustificationType (juce::Justification::topLeft);
        addAndMakeVisible (row);

        auto& description = descriptions[(size_t) n];
        description.setText (UpgradeHelpers::descriptionForStep (n, online), juce::dontSendNotification);
        description.setJustificationType (juce::Justification::topLeft);
        description.setMinimumHorizontalScale (1.0f);
        addAndMakeVisible (description);
    }
}

void FirmwareUpgradeComponent::addNote()
{
    noteLabel.setText ("Note:", juce::dontSendNotification);
    noteLabel.setJustificationType (juce::Justification::topLeft);
    addAndMakeVisible (noteLabel);

    noteText.setText (noteTextString, juce::dontSendNotification);
    noteText.setJustificationType (juce::Justification::topLeft);
    addAndMakeVisible (noteText);
}

void FirmwareUpgradeComponent::addButtons()
{
    for (int n = 0; n < numSteps; ++n)
    {
        auto& button = stepButtons[(size_t) n];
        button.setButtonText (UpgradeHelpers::buttonNameForStep (n, online));
        addAndMakeVisible (button);
        button.addListener (this);
    }

    updateNameButton.setTooltip ("Click here to update the displaying name of your device.");
    addAndMakeVisible (updateNameButton);
    updateNameButton.addListener (this);
}

void FirmwareUpgradeComponent::paintLabelsBlack()
{
    for (auto* label : { &heading, &noteLabel, &noteText })
        label->setColour (juce::Label::textColourId, juce::Colours::black);

    for (auto* labels : { &stepLabels, &rowLabels, &descriptions })
        for (auto& label : *labels)
            label.setColour (juce::Label::textColourId, juce::Colours::black);
}

FirmwareUpgradeComponent::~FirmwareUpgradeComponent()
{
    if (keyWindow != nullptr)
        keyWindow->removeKeyListener (this);

    for (auto& button : stepButtons)
        button.removeListener (this);
    updateNameButton.removeListener (this);

    // Closing the wizard always brings back every unit still waiting in its boot loader,
    // whatever step the user stopped at. The wizard's own port goes first.
    handler.reset();
    sweepUpgradeModePorts();
}

//==============================================================================
void FirmwareUpgradeComponent::resized()
{
    const auto w = getWidth();

    heading.setBounds (0, 10, w, 20);
    progressBar.setBounds (40, 36, w - 80, 24);

    const auto x0 = w / 2 - 480 / 2;

    for (int n = 0, x = x0; n < numSteps; ++n, x += 96)
    {
        stepLabels[(size_t) n].setBounds (x, progressBar.getBottom() + 6, 90, 20);
        stepButtons[(size_t) n].setBounds (x, stepLabels[(size_t) n].getY() + 20 + 6, 90, 20);
    }

    // The rows: what each step does, with the note after the first one.
    const std::pair<juce::Label*, juce::Label*> rows[] =
    {
        { &rowLabels[0], &descriptions[0] },
        { &noteLabel,    &noteText },
        { &rowLabels[1], &descriptions[1] },
        { &rowLabels[2], &descriptions[2] },
        { &rowLabels[3], &descriptions[3] },
        { &rowLabels[4], &descriptions[4] },
    };

    auto y = stepButtons[0].getBottom() + 18;

    for (const auto& [left, right] : rows)
    {
        left->setBounds (x0, y, 70, 20);
        right->setBounds (x0 + 76, y, w - left->getRight() - 20, 50);
        y = right->getBottom() + 6;
    }

    updateNameButton.setBounds ((w - 120) / 2, y - 28, 120, 20);
}

//==============================================================================
void FirmwareUpgradeComponent::updateButtonEnablement()
{
    const auto step = getCurrentStep();
    const auto enabledCount = step < 0 ? 1 : step < numSteps ? step + 2 : 0;

    for (int n = 0; n < numSteps; ++n)
        stepButtons[(size_t) n].setEnabled (n < enabledCount);
}

void FirmwareUpgradeComponent::updateProgress (int step)
{
    if (step < 0)
    {
        {
            const juce::ScopedLock lock (progressLock);
            currentStep = -1;
            progress = 0.0;
        }

        updateButtonEnablement();
        return;
    }

    {
        const juce::ScopedLock lock (progressLock);
        progress = (step + 1) / (double) numSteps;
        currentStep = step;
    }

    updateButtonEnablement();

    if (upgraderFlags.bAuto && step == 4)
        ++upgraderFlags._num_UpgradeSuccess;
}

void FirmwareUpgradeComponent::setPartialProgress2 (int stage, int done, int total)
{
    const juce::ScopedLock lock (progressLock);
    progress = stage / (double) numSteps + (total != 0 ? (double) done / total : 0.0) * 0.2;
}

double FirmwareUpgradeComponent::getProgress() const
{
    const juce::ScopedLock lock (progressLock);
    return progress;
}

int FirmwareUpgradeComponent::getCurrentStep() const
{
    const juce::ScopedLock lock (progressLock);
    return currentStep;
}

void FirmwareUpgradeComponent::protectUI (bool lock)
{
    upgraderFlags.protectUiQ = lock;

    for (auto& button : stepButtons)
        button.setEnabled (! lock);
}

void FirmwareUpgradeComponent::enableConnectAndEnter (bool connect, bool enter)
{
    stepButtons[0].setEnabled (connect);
    stepButtons[1].setEnabled (enter);
}

//==============================================================================
void FirmwareUpgradeComponent::setHeading (const juce::String& text)
{
    heading.setText (text, juce::dontSendNotification);
}

juce::String FirmwareUpgradeComponent::getHeading() const
{
    return heading.getText();
}

void FirmwareUpgradeComponent::SetTitle (juce::String text, bool keep)
{
    auto title = getWindowName();

    if (text.isNotEmpty())
        title << ": " << text;

    if (keep)
        windowTitle = title;
    else
        showTitle (title);
}

void FirmwareUpgradeComponent::showTitle (const juce::String& title)
{
    windowTitle = title;

    if (auto* dialog = findParentComponentOfClass<juce::DialogWindow>())
        dialog->setName (title);
    else if (auto* window = findParentComponentOfClass<juce::DocumentWindow>())
        window->setName (title);
}

void FirmwareUpgradeComponent::setPidAndProd (int productId)
{
    currentPid = productId;
    product = productId;
}

//==============================================================================
void FirmwareUpgradeComponent::buttonClicked (juce::Button* button)
{
    if (button == &updateNameButton)
    {
        openAudioMidiSetup();
        dialogs().showMessage (AlertStyle::plain, {}, updateDeviceNameHelp, this);
        return;
    }

    if (button == &stepButtons[0])      doStep1();
    else if (button == &stepButtons[1]) doStep2();
    else if (button == &stepButtons[2]) doStep3();
    else if (button == &stepButtons[3]) doStep4();
    else if (button == &stepButtons[4]) doStep5();
}

bool FirmwareUpgradeComponent::keyPressed (const juce::KeyPress& key)
{
    // The factory's keys. None of them is consumed, so the dialog still sees every key.
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        interruptLongOperation();
        upgraderFlags.bEsc = true;
        upgraderFlags.bSerial = false;
    }
    else if (isLetterKey (key, 'A'))
    {
        upgraderFlags.bAuto = ! upgraderFlags.bAuto;
    }
    else if (isLetterKey (key, 'M'))
    {
        online = ! online;
        showTitle (getWindowName() + (upgraderFlags.bTest_fwug ? "." : "") + (online ? "" : " [M]"));
    }
    else if (isLetterKey (key, 'O'))
    {
        upgraderFlags.bForAnyTarvo = ! upgraderFlags.bForAnyTarvo;
    }
    else if (isLetterKey (key, 'S'))
    {
        upgraderFlags.bSerial = ! upgraderFlags.bSerial;
        upgraderFlags.bEsc = false;
    }
    else if (isLetterKey (key, 'T'))
    {
        upgraderFlags.bTest_fwug = ! upgraderFlags.bTest_fwug;

        if (upgraderFlags.bTest_fwug)
            product = currentPid;

        showTitle (juce::String ("Firmware Upgrade") + (upgraderFlags.bTest_fwug ? "." : ""));
    }
    else if (key.isKeyCode (juce::KeyPress::F1Key))
    {
        showAboutDlg();
    }

    return false;
}

void FirmwareUpgradeComponent::showAboutDlg()
{
    dialogs().showMessage (AlertStyle::plain,
                           "\n\n" + projName + "\n\nV" + projVersion + "  Build " + "AA",
                           "Copyright " + projYear + " Tarvo. Firmware for every Tarvo controller, "
                           "delivered to the device over MIDI.",
                           this);
}

void FirmwareUpgradeComponent::parentHierarchyChanged()
{
    // A dialog window keeps the keyboard focus itself until a button is clicked, so the
    // wizard listens to the keys of its whole window: Esc has to reach it at any time.
    auto* window = getTopLevelComponent() != this ? getTopLevelComponent() : nullptr;

    if (window == keyWindow.getComponent())
        return;

    if (keyWindow != nullptr)
        keyWindow->removeKeyListener (this);

    keyWindow = window;

    if (keyWindow != nullptr)
        keyWindow->addKeyListener (this);
}

bool FirmwareUpgradeComponent::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // Keys typed while the focus is inside the wizard came through keyPressed (key) on
    // their way up to the window already.
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused == this || isParentOf (focused))
        return false;

    return keyPressed (key);
}

void FirmwareUpgradeComponent::userTriedToCloseWindow()
{
    // A wait for the server ends instead; a transfer cannot be stopped.
    if (interruptLongOperation())
        return;

    // A long operation runs inside the wizard's nested message loops, and auto mode may
    // start the next step at any moment: the window stays until both are over.
    if (! upgraderFlags.bAuto && ! upgraderFlags.protectUiQ)
        quit();
}

bool FirmwareUpgradeComponent::interruptLongOperation()
{
    if (waitingForServer)
    {
        cancelRequested = true;
        setHeading ("Cancelling...");
        return true;
    }

    if (writingFrames)
    {
        // A boot loader left between two frames keeps a half-written image: the transfer
        // has to run to its end (it ends by itself when the device stops answering).
        setHeading ("The firmware is being written to the device: the upgrade cannot be cancelled now.");
        return true;
    }

    return false;
}

void FirmwareUpgradeComponent::quit()
{
    exitEnclosingDialog (*this, 0);
}

} // namespace tarvo
