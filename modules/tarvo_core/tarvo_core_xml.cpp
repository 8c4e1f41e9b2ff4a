#include "tarvo_core.h"

#include "xml/UntrustedXml.cpp"
