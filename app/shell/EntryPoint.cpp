// The process entry point: everything else of the program lives in the vexa_core library.
#include "shell/Main.h"

START_JUCE_APPLICATION (MainApp)
