#include "tarvo_firmware.h"

#include "devices/DeviceHelpers.cpp"
#include "devices/DevicePorts.cpp"
#include "devices/FirmwareNames.cpp"
#include "devices/UpgradePortChooser.cpp"
