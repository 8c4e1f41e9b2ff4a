/*
 * Rewrites the stored values, type and channel of each control of a map from the factory rules and
 * the working tables of the map's mode.
 */
#include "mapping/WorkingTables.h"

void MappingRules::regenerateMap (const WorkingTables& tables, const CtMap& map, SurfacePage page)
{
    const int mode = map.getCtMode();

    for (int position = 0; position < map.getNumControls(); ++position)
    {
        auto control = map.getControl (position);

        // Positions without a valid control are skipped.
        if (! control.isValid())
            continue;

        const int id = control.getProperty (Tags::cid, 0);
        control.setProperty (Tags::v1,    factoryV1V2 (tables, mode, id, 1), nullptr);
        control.setProperty (Tags::v2,    factoryV1V2 (tables, mode, id, 2), nullptr);
        // factoryValue works out the pair again from the tables, so it does not depend on the v1
        // and v2 just written.
        control.setProperty (Tags::value, factoryValue (tables, mode, id, page), nullptr);
        control.setProperty (Tags::type,  typeSlugOf (getMsgType (tables, mode, id)), nullptr);
        control.setProperty (Tags::chan,  getChan (tables, mode, id), nullptr);
    }
}
