#pragma once

// A page of the control surface: which control ids the paged on-screen controls show.
// A plain value: the editor's panel keeps the page it is on (PanelState), and the value
// and label rules are told the page a question is asked on; nothing reads a page that
// it was not given.

#include "mapping/ControlIds.h"

struct SurfacePage
{
    /** Layer (0..4) of the eight channel buttons: button p shows id layer * 8 + 1 + p. */
    int layer = 0;
    /** Knob bank: false shows knobs 1-4, true knobs 5-8. */
    bool knobsFiveToEight = false;
    /** Active zoom/direction button: 0 none, 1..4 the buttons with ids 108..111. While one
        is active the jog halves show the pairs 68/69 or 70/71 instead of the jog wheel 85. */
    int zoomDirection = 0;

    /** Whether the jog halves show a zoom/direction pair rather than the jog wheel. */
    bool zoomDirectionActive() const noexcept   { return ControlIds::isZoomDirectionActive (zoomDirection); }

    /** The surface as it opens (layer 1, knobs 1-4) with a zoom/direction button active. */
    static SurfacePage withZoomDirection (int zoom) noexcept
    {
        SurfacePage page;
        page.zoomDirection = zoom;
        return page;
    }

    /** This page turned to where the surface shows the control: the jog halves show the
        pairs 68 to 71 only while a zoom/direction button is active (buttons 1 and 2 put
        68/69 there, 3 and 4 put 70/71), the jog wheel 85 only while none is. The rules
        ask about no other part of the page, so it stays as it is. */
    SurfacePage showing (int controlId) const noexcept
    {
        auto page = *this;
        const int zoom = ControlIds::zoomDirectionShowing (controlId);

        if (zoom >= 0)
            page.zoomDirection = zoom;

        return page;
    }

    bool operator== (const SurfacePage& other) const noexcept
    {
        return layer == other.layer && knobsFiveToEight == other.knobsFiveToEight && zoomDirection == other.zoomDirection;
    }
};
