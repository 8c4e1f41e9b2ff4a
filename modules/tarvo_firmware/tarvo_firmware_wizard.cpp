#include "tarvo_firmware.h"

#include "wizard/UpgradeHelpers.cpp"
#include "wizard/WizardDialogs.cpp"
#include "wizard/WrappingLabel.cpp"
#include "wizard/AudioMidiSetup.cpp"
#include "wizard/FirmwareUpgradeComponent.cpp"
#include "wizard/UpgradeSteps.cpp"
#include "wizard/FirmwareUpgrader.cpp"
