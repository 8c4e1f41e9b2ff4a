#include "tarvo_core.h"

#include "settings/ProgramFolders.cpp"
#include "settings/Settings.cpp"
