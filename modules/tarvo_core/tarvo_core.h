/*
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 tarvo_core
  vendor:             tarvo
  version:            1.13.0
  name:               Dorren Zave Vexa core
  description:        Mapping model, tables, upload, catalogues and the MIDI and dialog seams.
  license:            GPL-3.0-or-later
  minimumCppStandard: 17

  dependencies:       juce_core juce_events juce_data_structures juce_audio_basics juce_audio_devices juce_graphics juce_gui_basics

 END_JUCE_MODULE_DECLARATION
*/

#pragma once
#define TARVO_CORE_H_INCLUDED

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "seams/MidiPorts.h"
#include "seams/VirtualMidiBackend.h"
#include "seams/Dialogs.h"
#include "upgrader/UpgraderFlags.h"
#include "product/Product.h"
#include "transport/MidiWire.h"
#include "catalogue/FirmwareCatalogue.h"
#include "catalogue/FirmwareSelectComponent.h"
#include "settings/Settings.h"
#include "xml/UntrustedXml.h"
