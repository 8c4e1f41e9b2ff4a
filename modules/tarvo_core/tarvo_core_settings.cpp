#include "tarvo_core.h"

#include "settings/Settings.cpp"
