/*
 * Implements the model's public face over its Impl. The constructor builds the factory maps, marks
 * them as saved and restores the user's settings; the destructor saves. Mode, protocol and
 * reference are read back from the current map node rather than from Impl's fields. Regeneration
 * first gives a map any control it lacks, sorts the controls by id, and then rebuilds them from
 * the working tables. The upload hands the current output, tables, map and trigger mode to
 * MappingUpload.
 */
#include "model/StavikImpl.h"
#include "mapping/Arrays.h"
#include "upload/MappingUpload.h"

//==============================================================================
Stavik::Stavik() : impl (std::make_unique<Impl>())
{
    impl->createDefaultMaps();

    // This runs right after createDefaultMaps, so each stored state holds the factory tables. An
    // untouched user-defined map then reports no unsaved changes.
    for (const auto& row : ControlModes::rows)   // the factory maps need no file
        impl->rememberAsSaved (CtMode (row.id));

    impl->restoreSettings();
}

Stavik::~Stavik()
{
    impl->saveSettings();
    impl = nullptr;   // closing the settings store writes the file
}

//==============================================================================
CtMode Stavik::getCurrentCtMode() const      { return CtMode (impl->currentMap[Tags::mode].toString()); }
// A map node without a ptcl property gives 0.
int Stavik::getCurrPtcl() const              { return impl->currentMap.getProperty (Tags::ptcl, 0); }
CtRefs Stavik::getCurrentCtRefs() const      { return CtRefs (impl->currentMap[Tags::mck].toString()); }
CtMap Stavik::getCurrentMap() const          { return CtMap (impl->currentMap); }
juce::String Stavik::getCurrentOutputDevice() const { return impl->currentOutputDevice; }
juce::ValueTree Stavik::getModes() const     { return impl->modes; }
const WorkingTables& Stavik::getWorkingTables() const { return impl->tables; }
WorkingTables& Stavik::getWorkingTables()    { return impl->tables; }
int Stavik::getLastUserDefinedProtocol() const { return impl->lastUserDefinedProtocol; }
int Stavik::getTriggerMode() const           { return impl->triggerMode; }

void Stavik::setPtcl (int protocol)          { impl->setCurrentPtcl (protocol); }
void Stavik::setCtMode (CtMode mode)         { impl->setCurrentMode (mode); }
void Stavik::setCtRefs (CtRefs refs)         { impl->setCurrentMck (refs); }
// Any nonzero value, say 5 or -1, is stored as 1.
void Stavik::setTriggerMode (int triggerMode) { impl->triggerMode = triggerMode != 0 ? 1 : 0; }
void Stavik::setCurrentOutputDevice (const juce::String& name)
{
    impl->currentOutputDevice = name;

    // An empty name clears this run's choice but keeps the remembered output, so it is still
    // written to the settings and offered next time.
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

    // Ids run from 1 to numControls. A map holding only ids 1 to 85 gets bare nodes for 86 and 87,
    // with just cid and kind, which regenerateMap then fills.
    for (int id = 1; id <= CtMap::numControls; ++id)
    {
        if (map.getControlById (id).isValid())
            continue;

        juce::ValueTree control (Tags::control);
        control.setProperty (Tags::cid, id, nullptr);
        control.setProperty (Tags::kind, CtKind (Defa::kindForCid (id)).getSlug(), nullptr);
        controls.appendChild (control, nullptr);
    }

    // The true flag keeps controls with equal ids in their existing order.
    CtrlSorter byId;
    controls.sort (byId, nullptr, true);

    Defa::regenerateMap (tables, map, page);
}

void Stavik::regenerateCurrentMap (SurfacePage page)
{
    completeAndRegenerate (impl->tables, impl->currentMap, page);
}

CtMap Stavik::regeneratedCopyOfCurrentMap (SurfacePage page) const
{
    // It works on a deep copy, so completing and regenerating leave the document and its undo
    // history as they are. An invalid current map gives an invalid copy, which
    // completeAndRegenerate leaves alone.
    const auto copy = impl->currentMap.createCopy();
    completeAndRegenerate (impl->tables, copy, page);
    return CtMap (copy);
}

//==============================================================================
juce::Result Stavik::sendCurrMappings()
{
    return MappingUpload::sendTo (impl->currentOutputDevice, impl->tables, CtMap (impl->currentMap), impl->triggerMode);
}
