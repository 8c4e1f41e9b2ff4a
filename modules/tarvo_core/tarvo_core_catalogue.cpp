#include "tarvo_core.h"

#include "catalogue/NetworkTiming.cpp"
#include "catalogue/BackgroundRequest.cpp"
#include "catalogue/DownloadFiles.cpp"
#include "catalogue/FirmwareCatalogue.cpp"
