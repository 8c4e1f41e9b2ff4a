#pragma once

namespace tarvo
{

/** The five-step firmware upgrade wizard.

    It identifies the connected device (Connect), sends it into its boot loader (Enter),
    opens the upgrade-mode port (Activate), gets the firmware image from the maker's
    server or from a local file (Select Version / Load File) and transfers it (Upgrade)
    through its MidiInputHandler. Each step button runs its step on the message thread;
    the steps wait with sleep_ms and open modal dialogs, so the window stays responsive
    while they run. In auto mode each step ends by starting the next one.

    The firmware server is only ever waited for with the message loop running (the
    requests run on threads of their own) and within the network timing's time-outs.
    Esc ends what the wizard waits for (a device, the firmware server) and stops a
    transfer at the next frame boundary; with nothing running it closes the wizard.

    Closing (the window's close button, Esc, quit()) works at any step. While a step runs,
    the step's code is still on the stack inside nested message loops, so the window
    cannot go at once: the close ends the dialogs the wizard opened with their cancel
    result, stops the step's work (the waits, a download, a transfer at the next frame
    boundary) and lets the step unwind; the window closes when the last of them has
    returned. A unit left in its boot loader is brought back by the destructor's sweep,
    or found by the next "Connect".

    The port-name rules the steps use are static members, since they only read the
    system's port lists.

    The upgrader's flags (auto, serial and test mode, ...) are not the wizard's own: they
    outlive it, and belong to the FirmwareUpgrader that opens it. The wizard keeps a
    reference and starts a new round of them when it is made (UpgraderFlags::startWizard).

    Destroying the wizard tells every device still in its boot loader to leave it.
*/
class FirmwareUpgradeComponent : public juce::Component,
                                 public juce::Button::Listener,
                                 private juce::KeyListener
{
public:
    class MidiInputHandler;

    static constexpr int numSteps = 5;

    /** A wizard for a product working with the upgrader's flags, which must outlive it. */
    FirmwareUpgradeComponent (UpgraderFlags& flags, int productId, bool online);
    ~FirmwareUpgradeComponent() override;

    //==============================================================================
    // The steps (the step buttons run them; auto and serial mode chain them)

    /** Connect: waits for a MIDI input, lets the user pick the device and accepts it. */
    void doStep1();
    /** Enter: asks the picked device to restart into its boot loader. */
    void doStep2();
    /** Activate: lets the user pick the upgrade-mode port and opens it. */
    void doStep3();
    /** Select Version (online) or Load File (offline): loads the firmware image. */
    void doStep4();
    /** Upgrade: transfers the image and returns the wizard to its start. */
    void doStep5();

    /** Accepts the device of step 1 as this product; always true. */
    bool acceptDeviceAs (int productId);

    /** Tells every device in its boot loader to leave it; true when no upgrade-mode port is left. */
    bool releaseUnitsFromBootLoader();

    //==============================================================================
    /** Marks a step (0-4) as done, or nothing done (negative); the buttons follow. */
    void updateProgress (int step);
    /** Progress inside one step: stage/5 + (done/total) * 0.2. */
    void setProgressWithinStage (int stage, int done, int total);
    /** Enables the buttons of the steps done and of the next one. */
    void updateButtonEnablement();
    /** Locks (disables) the step buttons for a long operation, or unlocks all five. */
    void lockStepButtons (bool lock);

    /** Shows a one-line status text above the progress bar. */
    void setHeading (const juce::String& text);
    juce::String getHeading() const;

    /** The window title: the title stem, then ": " and the text when there is one. Unless
        keep is true, the enclosing dialog (or document) window shows it. */
    void SetTitle (juce::String text, bool keep);

    /** The product the wizard works on now. */
    void setCurrentProduct (int productId);

    /** Closes the enclosing dialog as its close button would (result 0): at once when
        nothing runs, else once the running step has wound down. */
    void quit();
    /** Whether the wizard is closing: a close was asked for; nothing new starts. */
    bool isClosing() const noexcept { return closing; }
    /** Whether a step (or a dialog the wizard opened) runs now. */
    bool isBusy() const noexcept { return busyDepth > 0; }
    /** The upgrader's about box. */
    void showAboutDlg();

    juce::String getProjName() const    { return projName; }
    juce::String getProjVersion() const { return projVersion; }
    juce::String getProjYear() const    { return projYear; }

    //==============================================================================
    // What the window shows and holds (read by tests and by vexa-cli)

    /** The product the wizard works on now; step 1 may replace the one it was opened for. */
    int getCurrentPid() const noexcept { return currentPid; }
    /** The value the progress bar shows, 0 to 1. */
    double getProgress() const;
    /** The index (0-4) of the last step done, -1 when none is. */
    int getCurrentStep() const;
    /** The title last set (also when no window showed it). */
    juce::String getWindowTitle() const { return windowTitle; }
    bool isOnline() const noexcept { return online; }

    juce::TextButton& getStepButton (int step) { return stepButtons[(size_t) step]; }
    juce::TextButton& getUpdateDeviceNameButton() noexcept { return updateNameButton; }
    const juce::Label& getDescriptionLabel (int step) const { return descriptions[(size_t) step]; }

    /** Whether a step waits for the firmware server now (Esc and close cancel the wait). */
    bool isWaitingForServer() const noexcept { return waitingForServer; }
    /** Whether frames are being written to the device now (Esc and close stop the
        transfer at the next frame boundary). */
    bool isWritingFrames() const noexcept { return writingFrames; }

    juce::String getSelectedDeviceName() const { return selectedDevice; }
    juce::String getUpgradePortName() const    { return upgradePortName; }
    MidiInputHandler* getTransferHandler() const noexcept { return handler.get(); }

    //==============================================================================
    // Port rules (the lists come fresh from the system's MIDI services on every call)

    /** How many names of the raw output (or input) list contain the fragment, case sensitive. */
    static int countPortsContaining (const juce::String& fragment, bool outputs);

    /** Position, in DeviceHelpers::getSuitablePortNames (outputs, true, true), of the first name
        containing the fragment (case sensitive); -1 when none does. */
    static int indexOfFirstPortContaining (const juce::String& fragment, bool outputs);

    /** The first name of the list recognised as the product (in the ordinary or the
        target-device catalogue); empty when none is. */
    static juce::String firstPortNameOfProduct (int productId, const juce::StringArray& names,
                                                bool targetDeviceCatalogue = false);

    /** Over the raw output list: (upgrade-mode ports) * weight + (ports recognised as the
        product, in the ordinary or the target-device catalogue). The two counts separate
        only while fewer than `weight` product ports exist. */
    static int upgradeAndProductPortCounts (int productId, int weight, bool targetDeviceCatalogue = false);

    /** Whether a port is an upgrade-mode port: its name contains "Tarvo firmware upgrade". */
    static bool isUpgradeModePort (const juce::String& name);

    /** Whether a firmware file name (without extension, lower case, trimmed) suits a product. */
    static bool isFirmwareFileNameFor (const juce::String& name, int productId);

    /** The file names a product takes, for the user: "*dorren_zuza_*.bin", several
        joined by " or "; empty when the product takes any file. */
    static juce::String expectedFirmwareNames (int productId);

    //==============================================================================
    void resized() override;
    void paint (juce::Graphics&) override {}
    void buttonClicked (juce::Button*) override;
    bool keyPressed (const juce::KeyPress&) override;
    void userTriedToCloseWindow() override;
    void parentHierarchyChanged() override;

private:
    /** The keys of the enclosing window, wherever its focus is. */
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;

    // The window's parts, added in the order they are laid out.
    void addHeadingAndProgressBar();
    void addStepRows();
    void addNote();
    void addButtons();
    void paintLabelsBlack();
    /** Titles and descriptions for screen readers; the captions are read with their rows. */
    void describeForScreenReaders();
    /** Sets the children's bounds for a width; returns the height the texts need. */
    int layOut (int width);
    /** The height the texts need at the current width, in the current look and feel. */
    void fitHeightToTexts();
    void lookAndFeelChanged() override;

    /** Marks the wizard busy while it lives: a close request waits until the outermost
        one ends. Every step and every handler that may open a dialog holds one. */
    class Busy
    {
    public:
        explicit Busy (FirmwareUpgradeComponent& wizardToMark);
        ~Busy();

    private:
        FirmwareUpgradeComponent& wizard;
        JUCE_DECLARE_NON_COPYABLE (Busy)
    };

    /** A close request: at once when idle; else the step is told to end and the window
        closes when the step has returned. */
    void requestClose();
    /** Ends the enclosing dialog (result 0). */
    void closeWindow();
    /** Step 1: waits for a MIDI input to show up, counting in the title; false when the
        wizard is closing. */
    bool waitForAnInput();
    /** Step 5: sends the image with the window in front and the step buttons locked. */
    juce::Result transferImage();
    /** Step 5: the heading and the message after a transfer; a stopped one gets no message. */
    void announceTransferResult (const juce::Result& result, bool stopped);
    /** Step 5: back to the wizard's start, no device chosen. */
    void returnToStart();
    /** Step 5: in serial mode, the next unit's step 1, until the run is complete. */
    void continueSerialRun();
    /** Step 5: what the window says after a transfer that Esc stopped. */
    void reportStoppedTransfer();
    /** Shows the title on the enclosing window. */
    void showTitle (const juce::String& title);
    MidiInputHandler& transferHandler();
    void enableConnectAndEnter (bool connect, bool enter);

    /** Step 1 after the chooser: what to do with the device picked. */
    void judgeStep1Choice();
    /** Step 1: the device picked is no product the upgrader knows. */
    void judgeUnrecognisedChoice();
    void showStepInfo (const juce::String& text);
    /** Step 2: sends the request until an upgrade-mode port shows up; false when none
        did or the user pressed Esc. */
    bool requestUpgradeMode (MidiOutputPort& output);
    /** Step 3 after the chooser: opens the transfer on the upgrade-mode port picked. */
    void openUpgradePort();
    /** Step 1: a unit is in its boot loader; offer to bring it back. */
    void askToLeaveUpgradeMode();
    /** Step 4: loads a local file; false when none suitable was loaded. */
    bool loadLocalFirmware();
    /** Step 4: fetches the catalogue; false when the step has to end here. */
    bool selectOnlineFirmware (bool& useLocalFile);
    /** Step 4: the catalogue's fetch, with the window waiting for the server. */
    juce::Result fetchCatalogue();
    /** Step 4: downloads the version chosen and loads it. */
    void downloadChosenFirmware (const juce::URL& address);
    /** Step 4: loads an image into the transfer; refuses one of a size the transfer
        cannot take, with a message under this title. */
    bool loadImage (const juce::File& file, const juce::String& title);
    /** Locks the window and shows the text while a step waits for the server; the end
        puts the heading back, unlocks and returns to step 4's start. */
    void beginServerWait (const juce::String& text);
    void endServerWait();
    /** What a wait for the server does meanwhile: the message loop runs, Esc and the
        close button cancel it. */
    NetworkWait serverWait();
    /** Esc while a step waits for the server or writes frames: that wait ends, the
        transfer stops at the next frame boundary. False when neither runs. */
    bool interruptLongOperation();
    /** Step 1: one unit waits in its boot loader and no other unit of the product is
        there; it is taken as the device, and the upgrade goes on from "Enter". */
    bool resumeUnitInBootLoader();
    /** Sends the reset sequence to every upgrade-mode port. */
    void sweepUpgradeModePorts();

    const juce::String projName { "Tarvo Firmware Upgrader" };
    const juce::String projVersion { "1.57" };
    const juce::String projYear { "2012-2024" };

    UpgraderFlags& flags;
    bool online, onlineAtStart;
    juce::TooltipWindow tooltipWindow { nullptr, 0 };

    Product product;
    int currentPid, openedPid;

    std::array<juce::Label, numSteps> stepLabels, rowLabels;
    std::array<WrappingLabel, numSteps> descriptions;
    std::array<juce::TextButton, numSteps> stepButtons;
    juce::TextButton updateNameButton { "Update Device Name" };
    juce::Label noteLabel, heading;
    WrappingLabel noteText;

    mutable juce::CriticalSection progressLock;
    int currentStep = -1;
    double progress = 0.0;
    juce::ProgressBar progressBar { progress };

    juce::String selectedDevice, upgradePortName;
    juce::File firmwareFile;
    int previousPid;
    juce::ValueTree firmwares;
    std::unique_ptr<MidiInputHandler> handler;

    juce::String windowTitle;
    juce::Component::SafePointer<juce::Component> keyWindow;

    bool waitingForServer = false, cancelRequested = false, writingFrames = false;
    juce::String headingBeforeWait;

    WizardDialogs stepDialogs { *this };
    int busyDepth = 0;
    bool closing = false, fittingHeight = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpgradeComponent)
};

//==============================================================================
/** The title stem: "Firmware Upgrade", with the count of upgrades in serial mode
    ("Firmware Upgrade[3/20]") and a "." in test mode. */
juce::String getWindowName (const UpgraderFlags& flags);

} // namespace tarvo
