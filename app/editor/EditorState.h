#pragma once

// Process-wide state of the editor panel, beside the surface's paging state
// (SurfacePaging.h). Plain variables touched only on the message thread; they start
// at zero (false) and are never saved. EditorState.cpp defines them.

/** Control id of the selected control; 0 when none is selected. */
extern int last_cid;
/** Position (0..7) of the channel button last selected; a change of layer selects the
    button at the same position. */
extern int iSel1of8Lastime;
/** Column of the knob-area control last selected: 0..3 the knobs of the bank, 4..7 the
    buttons below them; a change of bank selects the control in the same column. */
extern int iSelKnoLastime;
/** Jog half last selected while a zoom/direction button was active: 0 left, 1 right. */
extern int iSelJogLRLastime;

/** Test mode, toggled by the key T: while on, the trigger-mode selector is shown. */
extern bool bTest;

namespace EditorState
{
    /** The editor as it opens: nothing selected, test mode off and the surface on its
        first page (SurfacePaging::reset()). */
    void reset() noexcept;
}
