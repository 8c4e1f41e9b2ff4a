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

juce::String getWindowName (const UpgraderFlags& flags)
{
    if (flags.serialMode)
        return juce::String::formatted ("Firmware Upgrade[%d/%d]", flags.autoModeSuccesses, UpgraderFlags::serialRunLength);

    return flags.factoryTestMode ? "Firmware Upgrade." : "Firmware Upgrade";
}

//==============================================================================
FirmwareUpgradeComponent::FirmwareUpgradeComponent (UpgraderFlags& upgraderFlags, int productId, bool onlineMode)
    : flags (upgraderFlags),
      online (onlineMode),
      onlineAtStart (onlineMode),
      product (productId),
      currentPid (productId),
      openedPid (productId),
      previousPid (productId),
      windowTitle ("Firmware Upgrade")
{
    flags.startWizard (isTargetDeviceModel (productId));

    // Download files of a run that was killed in the middle of a download.
    DownloadFiles::removeLeftovers();

    if (online)
        firmwares = juce::ValueTree ("firmwares");

    addHeadingAndProgressBar();
    addStepRows();
    addNote();
    addButtons();
    paintLabelsBlack();
    describeForScreenReaders();

    setWantsKeyboardFocus (true);
    updateButtonEnablement();
    fitHeightToTexts();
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

        // Never squeezed sideways: the row is made as tall as the wrapped text.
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
    for (auto* label : std::initializer_list<juce::Label*> { &heading, &noteLabel, &noteText })
        label->setColour (juce::Label::textColourId, juce::Colours::black);

    for (int n = 0; n < numSteps; ++n)
        for (auto* label : std::initializer_list<juce::Label*> { &stepLabels[(size_t) n], &rowLabels[(size_t) n],
                                                                 &descriptions[(size_t) n] })
            label->setColour (juce::Label::textColourId, juce::Colours::black);
}

void FirmwareUpgradeComponent::describeForScreenReaders()
{
    setTitle ("Firmware upgrade steps");
    setDescription ("Five steps, each with its button, in order: Connect, Enter, Activate, "
                    + UpgradeHelpers::buttonNameForStep (3, online) + ", Upgrade. Esc stops what runs; "
                    "with nothing running it closes the window");
    heading.setDescription ("What the upgrade is doing");
    progressBar.setTitle ("Upgrade progress");
    progressBar.setDescription ("How far the upgrade has come");

    for (int n = 0; n < numSteps; ++n)
    {
        const auto step = "Step " + juce::String (n + 1);
        stepButtons[(size_t) n].setDescription (step + ": " + descriptions[(size_t) n].getText());
        descriptions[(size_t) n].setDescription (step);

        // "Step 1" above the button and "Step 1:" before the text are read with them.
        stepLabels[(size_t) n].setAccessible (false);
        rowLabels[(size_t) n].setAccessible (false);
    }

    noteLabel.setAccessible (false);
    noteText.setDescription ("Note");
    updateNameButton.setDescription (updateNameButton.getTooltip());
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
    layOut (getWidth());
}

int FirmwareUpgradeComponent::layOut (int w)
{
    heading.setBounds (0, 10, w, 20);
    progressBar.setBounds (40, 36, w - 80, 24);

    const auto x0 = w / 2 - 480 / 2;

    for (int n = 0, x = x0; n < numSteps; ++n, x += 96)
    {
        stepLabels[(size_t) n].setBounds (x, progressBar.getBottom() + 6, 90, 20);
        stepButtons[(size_t) n].setBounds (x, stepLabels[(size_t) n].getY() + 20 + 6, 90, 20);
    }

    // The rows: what each step does, with the note after the first one. Each row is as
    // tall as its text wrapped to the row's width, in the font of the look and feel in
    // use: a longer text or a larger font moves the rows below down instead of running
    // into them.
    const std::pair<juce::Label*, WrappingLabel*> rows[] =
    {
        { &rowLabels[0], &descriptions[0] },
        { &noteLabel,    &noteText },
        { &rowLabels[1], &descriptions[1] },
        { &rowLabels[2], &descriptions[2] },
        { &rowLabels[3], &descriptions[3] },
        { &rowLabels[4], &descriptions[4] },
    };

    constexpr int rowGap = 10;
    auto y = stepButtons[0].getBottom() + 18;

    for (const auto& [left, right] : rows)
    {
        left->setBounds (x0, y, 70, 20);
        const auto width = w - left->getRight() - 20;
        right->setBounds (x0 + 76, y, width, juce::jmax (left->getHeight(), right->heightForWidth (width)));
        y = right->getBottom() + rowGap;
    }

    updateNameButton.setBounds ((w - 120) / 2, y + 4, 120, 20);
    return updateNameButton.getBottom() + 16;
}

void FirmwareUpgradeComponent::fitHeightToTexts()
{
    // setSize lays the rows out again, at the same width.
    const juce::ScopedValueSetter<bool> fitting (fittingHeight, true);
    const auto width = getWidth() > 0 ? getWidth() : 514;
    setSize (width, layOut (width));
}

void FirmwareUpgradeComponent::lookAndFeelChanged()
{
    // Another look and feel may set the texts in another font.
    if (! fittingHeight)
        fitHeightToTexts();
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

    if (flags.autoMode && step == 4)
        ++flags.autoModeSuccesses;
}

void FirmwareUpgradeComponent::setProgressWithinStage (int stage, int done, int total)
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

void FirmwareUpgradeComponent::lockStepButtons (bool lock)
{
    flags.stepButtonsLocked = lock;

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
    auto title = getWindowName (flags);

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

    // The window's title bar, and what a screen reader calls the window.
    juce::Component* window = findParentComponentOfClass<juce::DialogWindow>();

    if (window == nullptr)
        window = findParentComponentOfClass<juce::DocumentWindow>();

    if (window != nullptr)
    {
        window->setName (title);
        window->setTitle (title);
    }
}

void FirmwareUpgradeComponent::setCurrentProduct (int productId)
{
    currentPid = productId;
    product = productId;
}

//==============================================================================
void FirmwareUpgradeComponent::buttonClicked (juce::Button* button)
{
    if (button == &updateNameButton)
    {
        const Busy busy (*this);
        openAudioMidiSetup();
        stepDialogs.showMessage (AlertStyle::plain, {}, updateDeviceNameHelp);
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
        // Esc ends what runs; with nothing running it closes the wizard.
        const auto idle = ! isBusy();

        if (! interruptLongOperation() && idle)
            requestClose();

        flags.abortRequested = true;
        flags.serialMode = false;
    }
    else if (isLetterKey (key, 'A'))
    {
        flags.autoMode = ! flags.autoMode;
    }
    else if (isLetterKey (key, 'M'))
    {
        online = ! online;
        showTitle (getWindowName (flags) + (flags.factoryTestMode ? "." : "") + (online ? "" : " [M]"));
    }
    else if (isLetterKey (key, 'O'))
    {
        flags.anyProduct = ! flags.anyProduct;
    }
    else if (isLetterKey (key, 'S'))
    {
        flags.serialMode = ! flags.serialMode;
        flags.abortRequested = false;
    }
    else if (isLetterKey (key, 'T'))
    {
        flags.factoryTestMode = ! flags.factoryTestMode;

        if (flags.factoryTestMode)
            product = currentPid;

        showTitle (juce::String ("Firmware Upgrade") + (flags.factoryTestMode ? "." : ""));
    }
    else if (key.isKeyCode (juce::KeyPress::F1Key))
    {
        showAboutDlg();
    }

    return false;
}

void FirmwareUpgradeComponent::showAboutDlg()
{
    const Busy busy (*this);
    stepDialogs.showMessage (AlertStyle::plain,
                             "\n\n" + projName + "\n\nV" + projVersion + "  Build " + "AA",
                             "Copyright " + projYear + " Tarvo. Firmware for every Tarvo controller, "
                             "delivered to the device over MIDI.");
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
    requestClose();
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
        // The frame on its way is sent whole: the boot loader never sees half a frame.
        // The unit stays in its boot loader, where "Connect" finds it again.
        if (handler != nullptr)
            handler->requestStop();

        setHeading ("Stopping the upgrade...");
        return true;
    }

    return false;
}

//==============================================================================
FirmwareUpgradeComponent::Busy::Busy (FirmwareUpgradeComponent& wizardToMark)
    : wizard (wizardToMark)
{
    ++wizard.busyDepth;
}

FirmwareUpgradeComponent::Busy::~Busy()
{
    // The last step to return closes the window a close request left waiting.
    if (--wizard.busyDepth == 0 && wizard.closing)
        wizard.closeWindow();
}

void FirmwareUpgradeComponent::requestClose()
{
    if (! closing)
    {
        closing = true;

        // Whatever runs ends: the waits for the server see the cancel, a transfer stops
        // at the next frame boundary, the steps' own waits look at isClosing(), and every
        // dialog the wizard opened ends as cancelled (also an alert left open after a
        // step, which would otherwise outlive the window).
        cancelRequested = true;

        if (handler != nullptr)
            handler->requestStop();

        stepDialogs.closeAll();
    }

    if (! isBusy())
        closeWindow();
}

void FirmwareUpgradeComponent::closeWindow()
{
    exitEnclosingDialog (*this, 0);
}

void FirmwareUpgradeComponent::quit()
{
    requestClose();
}

} // namespace tarvo
