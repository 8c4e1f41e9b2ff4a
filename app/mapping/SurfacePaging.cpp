#include "mapping/SurfacePaging.h"

int iSelLayerLastime = 0;
bool bState5to8 = false;
int iSelDireZoomLastime = 0;
