#include "tarvo_firmware.h"

#include "catalogue/FirmwareSelectComponent.cpp"
