#include "tarvo_core.h"

#include "seams/MidiPorts.cpp"
#include "seams/VirtualMidiBackend.cpp"
