#include "tarvo_core.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

#include "settings/ProgramFolders.cpp"
#include "settings/Settings.cpp"
