#include "tarvo_core.h"

#include "catalogue/FirmwareCatalogue.cpp"
