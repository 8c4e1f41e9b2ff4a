#include "tarvo_core.h"

#include "transport/MidiWire.cpp"
