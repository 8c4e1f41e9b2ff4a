#include "ControlListing.h"

#include "mapping/ControlLabels.h"
#include "mapping/ControlNames.h"
#include "mapping/WorkingTables.h"

namespace vexa::cli
{

namespace
{
    /** The function selector's text for the control's current HUI function, as the
        editor fills and selects it (without its "n) " prefix). */
    juce::String huiFunctionOf (const WorkingTables& tables, CtMode mode, int kind, const juce::ValueTree& node,
                                SurfacePage page)
    {
        const int v1 = node.getProperty (Tags::v1), v2 = node.getProperty (Tags::v2);
        const int choice = mode.isUserDefinedHui() ? MappingRules::huiFunctionOfPair (kind, v1, v2, page)
                                          : MappingRules::choiceOfValue (tables, mode, kind, (int) node.getProperty (Tags::value), page);

        return choice >= 0 ? MappingRules::choiceText (mode, kind, choice, MappingRules::getMsgType (tables, mode, (int) node.getProperty (Tags::cid)), page)
                           : juce::String();
    }

    ControlRow rowOf (const MappingModel& model, int id)
    {
        // The selectors and the label as the editor shows them with the control on screen.
        const auto page = SurfacePage().showing (id);
        const auto mode = model.getCurrentMode();
        const int kind = MappingRules::kindForCid (id);
        const auto node = model.getCurrentMap().getControlById (id);
        const auto& tables = model.getWorkingTables();

        ControlRow row;
        row.id = id;
        row.name = ControlNames::nameOf (id);
        row.kind = CtKind::slugForType (kind);
        // The name tables pad some names with a blank (" C(4)", " Note Editor") that the
        // surface centres away; a script should not have to strip it.
        row.label = ControlLabels::labelOf (tables, mode, model.getCurrentReference(), kind, node, page).trim();

        if (mode.isHui())
        {
            row.huiFunction = huiFunctionOf (tables, mode, kind, node, page).trim();
            row.value1 = (int) node.getProperty (Tags::v1);
            row.value2 = (int) node.getProperty (Tags::v2);
        }
        else
        {
            row.type = MappingRules::typeSlugOf (MappingRules::getMsgType (tables, mode, id));
            row.channel = MappingRules::getChan (tables, mode, id);
            row.number = MappingRules::messageNumberOf (tables, mode, id);
        }

        return row;
    }
}

bool ControlRow::sameMappingAs (const ControlRow& o) const
{
    return id == o.id && type == o.type && channel == o.channel && number == o.number
        && huiFunction == o.huiFunction && value1 == o.value1 && value2 == o.value2;
}

MapListing listCurrentMap (const MappingModel& model, const juce::String& fileName)
{
    const auto mode = model.getCurrentMode();
    MapListing listing { fileName, mode, mode.choosesMessageNumbers() ? model.getCurrentReference().getName() : juce::String(), {} };

    for (int id = 1; id <= CtMap::numControls; ++id)
        listing.controls.push_back (rowOf (model, id));

    return listing;
}

} // namespace vexa::cli
