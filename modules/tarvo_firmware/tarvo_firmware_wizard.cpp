#include "tarvo_firmware.h"

#include "wizard/FirmwareUpgradeComponent.cpp"
