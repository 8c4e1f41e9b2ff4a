#include "tarvo_core.h"

#include "upgrader/UpgraderFlags.cpp"
