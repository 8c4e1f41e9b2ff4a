/*
 * Defines the editor's global selection and test-mode variables; reset() restores them and the
 * surface's paging.
 */
#include "editor/EditorState.h"
#include "mapping/SurfacePaging.h"

int last_cid = 0;
int iSel1of8Lastime = 0;
int iSelKnoLastime = 0;
int iSelJogLRLastime = 0;
bool bTest = false;

void EditorState::reset() noexcept
{
    last_cid = 0;
    iSel1of8Lastime = 0;
    iSelKnoLastime = 0;
    iSelJogLRLastime = 0;
    bTest = false;

    SurfacePaging::reset();
}
