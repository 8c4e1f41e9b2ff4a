/*
 BEGIN_JUCE_MODULE_DECLARATION

  ID:                 tarvo_core
  vendor:             tarvo
  version:            1.13.0
  name:               Dorren Zave Vexa core
  description:        What the upgrader and the editor share below any window: the MIDI seam and its virtual backend, the product table, the byte transport over Note On, the firmware catalogue client, the settings store and the reader of untrusted XML.
  license:            GPL-3.0-or-later
  minimumCppStandard: 17

  dependencies:       juce_core juce_events juce_data_structures juce_audio_basics juce_audio_devices

 END_JUCE_MODULE_DECLARATION
*/

#pragma once
#define TARVO_CORE_H_INCLUDED

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include "seams/MidiPorts.h"
#include "seams/VirtualMidiBackend.h"
#include "upgrader/UpgraderFlags.h"
#include "product/ProductRow.h"
#include "product/Product.h"
#include "transport/MidiWire.h"
#include "catalogue/FirmwareCatalogue.h"
#include "files/WholeFiles.h"
#include "settings/ProgramFolders.h"
#include "settings/Settings.h"
#include "xml/UntrustedXml.h"
