#pragma once

namespace tarvo
{

// The upgrader's process-wide mode flags. They outlive each wizard window (auto and
// serial mode carry over to the next one) and are touched on the message thread only.

/** Auto mode: the steps follow one another and the choosers confirm themselves. */
extern bool bAuto;
/** Serial mode: after a success in auto mode the wizard starts again at step 1. */
extern bool bSerial;
/** Test mode: looser port tests and a few extra branches for the factory floor. */
extern bool bTest_fwug;
/** Any-product mode: any recognised product may be upgraded, not only the one asked for. */
extern bool bForAnyTarvo;
/** The user asked to abort (Esc). */
extern bool bEsc;
/** The step buttons are locked while a long operation runs. */
extern bool protectUiQ;
/** Successful upgrades counted in auto mode. */
extern int _num_UpgradeSuccess;

} // namespace tarvo
