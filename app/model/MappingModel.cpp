/*
 * Owns the mapping document and working tables through impl and exposes them to the editor. On
 * construction the default maps are built, each mode is remembered as saved, and the settings are
 * restored; on destruction the settings are saved before impl goes. The getters read properties of
 * the current map's tree. completeAndRegenerate adds any controls a map lacks, sorts them and
 * regenerates the map from the tables, either in place or on a copy. sendCurrentMap hands the
 * output device, the tables, the current map and the trigger mode to the upload.
 */
#include "model/MappingModelImpl.h"
#include "mapping/MappingRules.h"
#include "upload/MappingUpload.h"

//==============================================================================
MappingModel::MappingModel() : impl (std::make_unique<Impl>())
{
    impl->createDefaultMaps();

    for (const auto& row : ControlModes::rows)   // the factory maps need no file
        impl->rememberAsSaved (CtMode (row.id));

    impl->restoreSettings();
}

MappingModel::~MappingModel()
{
    impl->saveSettings();
    impl = nullptr;   // closing the settings store writes the file
}

//==============================================================================
CtMode MappingModel::getCurrentMode() const      { return CtMode (impl->currentMap[Tags::mode].toString()); }
// A map without a ptcl property reads as protocol 0.
int MappingModel::getCurrentProtocol() const              { return impl->currentMap.getProperty (Tags::ptcl, 0); }
CtRefs MappingModel::getCurrentReference() const      { return CtRefs (impl->currentMap[Tags::mck].toString()); }
CtMap MappingModel::getCurrentMap() const          { return CtMap (impl->currentMap); }
juce::String MappingModel::getCurrentOutputDevice() const { return impl->currentOutputDevice; }
juce::ValueTree MappingModel::getModes() const     { return impl->modes; }
const WorkingTables& MappingModel::getWorkingTables() const { return impl->tables; }
WorkingTables& MappingModel::getWorkingTables()    { return impl->tables; }
int MappingModel::getLastUserDefinedProtocol() const { return impl->lastUserDefinedProtocol; }
int MappingModel::getTriggerMode() const           { return impl->triggerMode; }

void MappingModel::setProtocol (int protocol)          { impl->setCurrentPtcl (protocol); }
void MappingModel::setCurrentMode (CtMode mode)         { impl->setCurrentMode (mode); }
void MappingModel::setCurrentReference (CtRefs refs)         { impl->setCurrentMck (refs); }
// Any nonzero value is stored as 1, so the trigger mode is always 0 or 1.
void MappingModel::setTriggerMode (int triggerMode) { impl->triggerMode = triggerMode != 0 ? 1 : 0; }
void MappingModel::setCurrentOutputDevice (const juce::String& name)
{
    impl->currentOutputDevice = name;

    // An empty name clears the current device but leaves the remembered output as it was.
    if (name.isNotEmpty())
        impl->rememberedOutput = name;
}

//==============================================================================
/** Fills in the controls a map lacks, sorts them by id and regenerates the map on the page
    from the tables. */
static void completeAndRegenerate (const WorkingTables& tables, juce::ValueTree mapNode, SurfacePage page)
{
    // A map read from a file may lack controls: the missing ones come back with the
    // mode's mapping, so every control stays on the surface.
    if (! mapNode.isValid())
        return;

    CtMap map (mapNode);
    auto controls = mapNode.getOrCreateChildWithName (Tags::controls, nullptr);

    // Control ids run from 1 to numControls; only the missing ones are added, carrying just their
    // id and the kind that kindForCid gives.
    for (int id = 1; id <= CtMap::numControls; ++id)
    {
        if (map.getControlById (id).isValid())
            continue;

        juce::ValueTree control (Tags::control);
        control.setProperty (Tags::cid, id, nullptr);
        control.setProperty (Tags::kind, CtKind (MappingRules::kindForCid (id)).getSlug(), nullptr);
        controls.appendChild (control, nullptr);
    }

    CtrlSorter byId;
    // Passing true keeps controls with equal ids in their present order.
    controls.sort (byId, nullptr, true);

    MappingRules::regenerateMap (tables, map, page);
}

void MappingModel::regenerateCurrentMap (SurfacePage page)
{
    completeAndRegenerate (impl->tables, impl->currentMap, page);
}

CtMap MappingModel::regeneratedCopyOfCurrentMap (SurfacePage page) const
{
    // A deep copy is regenerated, so the current map and its tree stay untouched in this const
    // method.
    const auto copy = impl->currentMap.createCopy();
    completeAndRegenerate (impl->tables, copy, page);
    return CtMap (copy);
}

//==============================================================================
juce::Result MappingModel::sendCurrentMap()
{
    // The trigger mode goes with the map and the tables, so it is part of what the device
    // receives.
    return MappingUpload::sendTo (impl->currentOutputDevice, impl->tables, CtMap (impl->currentMap), impl->triggerMode);
}
