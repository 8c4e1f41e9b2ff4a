/*
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 tarvo_gui
  vendor:             tarvo
  version:            1.13.0
  name:               Tarvo dialogs
  description:        The dialog seam: modal dialogs, alerts and file choosers that tests answer in code; the chooser of a MIDI port.
  license:            GPL-3.0-or-later
  minimumCppStandard: 17

  dependencies:       tarvo_core juce_graphics juce_gui_basics

 END_JUCE_MODULE_DECLARATION
*/

#pragma once
#define TARVO_GUI_H_INCLUDED

#include <tarvo_core/tarvo_core.h>
#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "seams/Dialogs.h"
#include "seams/FileChooserBox.h"
#include "choosers/PortChooser.h"
