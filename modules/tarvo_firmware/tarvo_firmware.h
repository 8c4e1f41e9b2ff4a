/*
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 tarvo_firmware
  vendor:             tarvo
  version:            1.57.0
  name:               Tarvo firmware upgrader
  description:        The firmware upgrader: transfer to the boot loader, device and version choosers, and the five-step upgrade wizard.
  license:            GPL-3.0-or-later
  minimumCppStandard: 17

  dependencies:       tarvo_gui

 END_JUCE_MODULE_DECLARATION
*/

#pragma once
#define TARVO_FIRMWARE_H_INCLUDED

#include <tarvo_gui/tarvo_gui.h>

#include <array>
#include <atomic>

#include "transfer/FirmwareProtocol.h"
#include "transfer/TransferTiming.h"
#include "catalogue/FirmwareSelectComponent.h"
#include "wizard/UpgradeHelpers.h"
#include "wizard/WizardDialogs.h"
#include "wizard/WrappingLabel.h"
#include "wizard/FirmwareUpgradeComponent.h"
#include "wizard/FirmwareUpgrader.h"
#include "transfer/MidiInputHandler.h"
#include "devices/DeviceHelpers.h"
#include "devices/UpgradePortChooser.h"
