/*
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 tarvo_firmware
  vendor:             tarvo
  version:            1.57.0
  name:               Tarvo firmware upgrader
  description:        Firmware transfer, device choosers and the five-step upgrade wizard.
  license:            GPL-3.0-or-later
  minimumCppStandard: 17

  dependencies:       tarvo_core

 END_JUCE_MODULE_DECLARATION
*/

#pragma once
#define TARVO_FIRMWARE_H_INCLUDED

#include <tarvo_core/tarvo_core.h>

#include <array>
#include <atomic>

#include "transfer/FirmwareProtocol.h"
#include "transfer/TransferTiming.h"
#include "wizard/UpgradeHelpers.h"
#include "wizard/FirmwareUpgradeComponent.h"
#include "transfer/MidiInputHandler.h"
#include "devices/DeviceHelpers.h"
#include "devices/DeviceSelectComponent.h"
