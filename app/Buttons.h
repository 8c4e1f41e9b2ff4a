#pragma once

// The editor's controls: the mappable control of the surface, and the selectors and
// command buttons of the panel.
#include "MappableButton.h"
#include "Selectors.h"
