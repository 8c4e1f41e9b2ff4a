#pragma once

#include "mapping/SurfacePage.h"

/** What the editor's panel remembers between clicks: the page the surface is on, the
    selected control, the positions a change of page selects again, and test mode.

    The panel (ContentComponent) owns one and hands it by reference to its parts: the
    surface view and its controls read the page, selection and paging change it. It
    starts as the editor opens (nothing selected, test mode off, the first page) and is
    never saved. */
struct PanelState
{
    /** The page the surface shows: layer, knob bank, zoom/direction button. */
    SurfacePage page;
    /** Control id of the selected control; 0 when none is selected. */
    int selectedControlId = 0;
    /** Position (0..7) of the channel button last selected; a change of layer selects the
        button at the same position. */
    int lastChannelPosition = 0;
    /** Column of the knob-area control last selected: 0..3 the knobs of the bank, 4..7 the
        buttons below them; a change of bank selects the control in the same column. */
    int lastKnobColumn = 0;
    /** Jog half last selected while a zoom/direction button was active: 0 left, 1 right. */
    int lastJogHalf = 0;
    /** Test mode, toggled by the key T: while on, the trigger-mode selector is shown. */
    bool testMode = false;

    /** Back to the editor as it opens. */
    void reset() noexcept   { *this = PanelState(); }
};
