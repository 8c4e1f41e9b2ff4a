#include "tarvo_firmware.h"

#include "transfer/FirmwareProtocol.cpp"
#include "transfer/TransferTiming.cpp"
#include "transfer/MidiInputHandler.cpp"
