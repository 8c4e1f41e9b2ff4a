#include "tarvo_firmware.h"
