#pragma once

// Paging state of the control surface: which control ids the paged on-screen controls
// show. Zero at start, never saved, changed only by the editor panel's selection and
// paging logic; the surface view, the value rules and the mappable control read it.

#include "mapping/ControlIds.h"

/** Layer (0..4) of the eight channel buttons: button p shows id layer * 8 + 1 + p. */
extern int iSelLayerLastime;
/** Knob bank: false shows knobs 1-4, true knobs 5-8. */
extern bool bState5to8;
/** Active zoom/direction button: 0 none, 1..4 the buttons with ids 108..111. While one
    is active the jog halves show the pairs 68/69 or 70/71 instead of the jog wheel 85. */
extern int iSelDireZoomLastime;

namespace SurfacePaging
{
    /** Back to the surface as it opens: layer 1, knobs 1-4, no zoom/direction button. */
    void reset() noexcept;

    /** Whether the jog halves show a zoom/direction pair rather than the jog wheel. */
    inline bool zoomDirectionActive() noexcept   { return ControlIds::isZoomDirectionActive (iSelDireZoomLastime); }
}
