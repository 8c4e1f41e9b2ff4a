// What tarvo_core does the Windows way (the wide-character Win32 calls). The framework's
// module build compiles this file on Windows only; tarvo_core_platform_Linux.cpp is its
// Linux counterpart.
#include "tarvo_core.h"

#ifndef NOMINMAX
 #define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
 #define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <mmsystem.h>   // timeBeginPeriod, in winmm, which the framework links

#include "catalogue/DownloadFilesWindows.cpp"
#include "files/WholeFilesWindows.cpp"
#include "settings/ProgramFoldersWindows.cpp"
#include "transport/PreciseSleepWindows.cpp"
