#include "model/MappingModelImpl.h"

MappingModel::Impl::Impl() = default;
MappingModel::Impl::~Impl() = default;

void MappingModel::Impl::setCurrentPtcl (int newProtocol)
{
    if (mode.isUserDefined())
        lastUserDefinedProtocol = newProtocol;

    protocol = newProtocol;

    if (currentMap.isValid())
        currentMap.setProperty (Tags::ptcl, newProtocol, nullptr);
}

void MappingModel::Impl::setCurrentMode (CtMode newMode)
{
    // Each map keeps the protocol and reference last set on it.
    mode = newMode;
    currentMap = findMode (newMode);
    modes.setProperty (Tags::curr, newMode.getSlug(), nullptr);
}

void MappingModel::Impl::setCurrentMck (CtRefs newRefs)
{
    refs = newRefs;

    if (currentMap.isValid())
        currentMap.setProperty (Tags::mck, newRefs.getSlug(), nullptr);
}

juce::ValueTree MappingModel::Impl::findMode (CtMode modeToFind) const
{
    return modes.getChildWithProperty (Tags::mode, modeToFind.getSlug());
}

void MappingModel::Impl::createDefaultMaps()
{
    if (modes.getNumChildren() > 0)
        return;

    for (const auto& row : ControlModes::rows)
        modes.appendChild (createDefaultMapFor (CtMode (row.id)), nullptr);

    const CtMode first (ControlModes::rows[0].id);
    setCurrentMode (first);
    setCurrentMck (CtRefs (CtRefs::midiValues));
    setCurrentPtcl (first.getProtocol());
}

juce::ValueTree MappingModel::Impl::createDefaultMapFor (CtMode modeToBuild)
{
    return CtMap (modeToBuild).getState();
}

void MappingModel::Impl::saveSettings()
{
    // A store that never writes (vexa-cli's) need not open the files at all.
    if (tarvo::Settings::isSavingDisabled())
        return;

    // The document goes where it always went: the all-users file, or the user's when
    // that cannot be written.
    if (auto* properties = settings.getCommonSettings (true))
        if (auto xml = modes.createXml())
            properties->setValue ("modes", xml.get());

    // The folder, the output and the size are this user's: in the user's own file only.
    auto* own = settings.getUserSettings();

    if (own == nullptr)
        return;

    // Only what was chosen goes in: a store that never saw these keys gets none.
    if (lastFolder != juce::File())
        own->setValue (lastFolderKey, lastFolder.getFullPathName());

    if (rememberedOutput.isNotEmpty())
        own->setValue (midiOutputKey, rememberedOutput);

    // Back to the desktop's scale takes the key out again.
    if (uiScalePercent > 0)
        own->setValue (uiScaleKey, uiScalePercent);
    else
        own->removeValue (uiScaleKey);
}

void MappingModel::Impl::restoreSettings()
{
    // Read from the user's own file alone: what another account left in the all-users
    // file (its folders, its devices) is none of this user's business.
    auto* own = settings.getUserSettings();

    if (own == nullptr)
        return;

    // A stored folder must be an absolute path to be of any use; anything else is ignored.
    const auto folder = own->getValue (lastFolderKey);

    if (juce::File::isAbsolutePath (folder))
        lastFolder = juce::File (folder);

    rememberedOutput = own->getValue (midiOutputKey);
    uiScalePercent = juce::jmax (0, own->getIntValue (uiScaleKey));
}

MapSnapshot MappingModel::Impl::capture() const
{
    MapSnapshot snapshot;
    snapshot.modes = modes.createCopy();
    snapshot.tables = tables;
    snapshot.lastPtcl4Usdf = lastUserDefinedProtocol;
    snapshot.files = files;
    return snapshot;
}

void MappingModel::Impl::apply (const MapSnapshot& snapshot)
{
    // Copied again: the snapshot must stay as it is for the next undo or redo.
    modes.copyPropertiesAndChildrenFrom (snapshot.modes.createCopy(), nullptr);
    tables = snapshot.tables;
    files = snapshot.files;
    setCurrentMode (CtMode (modes[Tags::curr].toString()));
    lastUserDefinedProtocol = snapshot.lastPtcl4Usdf;
}
