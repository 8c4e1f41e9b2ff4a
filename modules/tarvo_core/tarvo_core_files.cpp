#include "tarvo_core.h"

#include "files/WholeFiles.cpp"
