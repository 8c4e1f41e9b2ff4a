// The user's work over time: undo and redo of changes to the maps, what has not been
// saved, and what the program remembers between runs (the choosers' folder, the output).

#include "model/MappingModelImpl.h"

bool MappingModel::performChange (const juce::String& name, const std::function<void()>& change)
{
    auto before = impl->capture();
    change();
    auto after = impl->capture();

    if (after.sameAs (before))
        return false;

    auto& undoManager = impl->undoManager;
    undoManager.beginNewTransaction (name);
    undoManager.perform (new MapChangeAction (std::move (before), std::move (after),
                                              [this] (const MapSnapshot& state) { impl->apply (state); }));
    undoManager.beginNewTransaction();   // the next change is a step of its own
    return true;
}

bool MappingModel::undo()               { return impl->undoManager.undo(); }
bool MappingModel::redo()               { return impl->undoManager.redo(); }
bool MappingModel::canUndo() const      { return impl->undoManager.canUndo(); }
bool MappingModel::canRedo() const      { return impl->undoManager.canRedo(); }
void MappingModel::clearUndoHistory()   { impl->undoManager.clearUndoHistory(); }

void MappingModel::resetCurrentMap (SurfacePage page)
{
    auto& current = impl->currentMap;

    if (! current.isValid())
        return;

    // A fresh map of the mode, and its protocol family's working tables back in their
    // factory state; its controls replace whatever the current map held. Name, protocol
    // and reference stay.
    const CtMap factory (getCurrentMode());
    factory.setFactoryValues (impl->tables);
    auto controls = current.getOrCreateChildWithName (Tags::controls, nullptr);
    controls.copyPropertiesAndChildrenFrom (factory.getState().getChildWithName (Tags::controls), nullptr);
    regenerateCurrentMap (page);
}

CtMode MappingModel::firstModeWithUnsavedChanges() const
{
    for (const auto& row : ControlModes::rows)
        if (hasUnsavedChanges (CtMode (row.id)))
            return CtMode (row.id);

    return CtMode (-1);
}

bool MappingModel::hasUnsavedChanges (CtMode mode) const
{
    const auto* row = mode.getRow();

    if (row == nullptr || ! row->userDefined)
        return false;

    const auto& now = impl->tables;
    const auto& saved = impl->savedStates;

    return std::none_of (saved.begin(), saved.end(), [&] (const std::pair<int, WorkingTables>& s)
    {
        return s.first == mode.getType() && now.sameUserMap (s.second, mode);
    });
}

//==============================================================================
juce::File MappingModel::getLastFolder() const
{
    // Never the working directory: started from "/" it would be of no use to anybody.
    if (impl->lastFolder.isDirectory())
        return impl->lastFolder;

    return tarvo::ProgramFolders::current().home;
}

void MappingModel::setLastFolder (const juce::File& folder)
{
    impl->lastFolder = folder;
}

juce::String MappingModel::getRememberedOutput() const
{
    return impl->rememberedOutput;
}

void MappingModel::chooseRememberedOutputIfPresent()
{
    const auto& remembered = impl->rememberedOutput;

    if (impl->currentOutputDevice.isEmpty() && remembered.isNotEmpty()
         && tarvo::midiBackend().getOutputNames().contains (remembered))
        impl->currentOutputDevice = remembered;
}

int MappingModel::getUiScalePercent() const
{
    return impl->uiScalePercent;
}

void MappingModel::setUiScalePercent (int percent)
{
    impl->uiScalePercent = juce::jmax (0, percent);
}
