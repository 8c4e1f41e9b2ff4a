#pragma once

namespace tarvo
{

/** The upgrader's mode flags, in one place.

    They outlive each wizard window (auto and serial mode carry over to the next one), so
    the upgrader that opens the wizards owns them (tarvo::FirmwareUpgrader, kept by the
    editor's window, vexa-cli's wizard command or a test) and hands them to each wizard
    by reference. They are touched on the message thread only. A default-made set is the
    program's start.
*/
struct UpgraderFlags
{
    /** How many units serial mode upgrades in one run on the factory floor. */
    static constexpr int serialRunLength = 20;

    /** Auto mode: the steps follow one another and the choosers confirm themselves. */
    bool autoMode = false;
    /** Serial mode: after a success in auto mode the wizard starts again at step 1. */
    bool serialMode = false;
    /** Test mode: looser port tests and a few extra branches for the factory floor. */
    bool factoryTestMode = false;
    /** Any-product mode: any recognised product may be upgraded, not only the one asked for. */
    bool anyProduct = false;
    /** The user asked to abort (Esc). */
    bool abortRequested = false;
    /** The step buttons are locked while a long operation runs. */
    bool stepButtonsLocked = false;
    /** Set while step 4 of a wizard runs: a second click on its button, which the nested
        message loops of the step could deliver, must not start it again. */
    bool firmwareStepRunning = false;
    /** Successful upgrades counted in auto mode. */
    int autoModeSuccesses = 0;
    /** 1 while naming and recognition use the target-device catalogue; set by each wizard. */
    int targetDeviceCatalogueInUse = 0;

    /** Whether naming and recognition use the target-device catalogue. */
    bool targetDeviceCatalogue() const noexcept { return targetDeviceCatalogueInUse == 1; }

    /** Whether the upgrade-port test also takes a unit's own "TARVO ... Midi" port: in
        test mode, outside auto mode. */
    bool acceptsMidiPortForUpgrade() const noexcept { return factoryTestMode && ! autoMode; }

    /** Back to the flags the program starts with. */
    void reset();

    /** What a new wizard starts with: the program's start, but auto and serial mode carry
        over, as does the lock of a step still running, and any recognised product is
        taken. The product decides the catalogue. */
    void startWizard (bool forTargetDevice);
};

} // namespace tarvo
