#include "tarvo_gui.h"

#include "seams/Dialogs.cpp"
#include "seams/FileChooserBox.cpp"
#include "choosers/PortChooser.cpp"
