#pragma once

// The editor's controls: the mappable control of the surface, and the selectors and
// command buttons of the panel.
#include "editor/selectors/Selectors.h"
#include "editor/surface/MappableButton.h"
