#include "tarvo_core.h"

#include "seams/MidiPorts.cpp"
#include "seams/VirtualMidiBackend.cpp"
#include "seams/Dialogs.cpp"
