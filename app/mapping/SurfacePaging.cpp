/*
 * Defines the three paging globals, zero at start, and resets them together.
 */
#include "mapping/SurfacePaging.h"

int iSelLayerLastime = 0;
bool bState5to8 = false;
int iSelDireZoomLastime = 0;

void SurfacePaging::reset() noexcept
{
    iSelLayerLastime = 0;
    bState5to8 = false;
    iSelDireZoomLastime = 0;
}
