// What tarvo_core does the Linux way (POSIX calls). The framework's module build compiles
// this file on Linux only; tarvo_core_platform_Windows.cpp is its Windows counterpart.
#include "tarvo_core.h"

#include "catalogue/DownloadFilesLinux.cpp"
#include "files/WholeFilesLinux.cpp"
#include "settings/ProgramFoldersLinux.cpp"
#include "transport/PreciseSleepLinux.cpp"
