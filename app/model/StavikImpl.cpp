/*
 * Keeps the model's state in step with the mapping document. Setting the mode points currentMap at
 * that mode's node and records its slug on the root. Protocol and reference go both into fields
 * and onto the current map node. The factory document is built once into an empty root, and saving
 * puts the whole document, as XML under "modes", into the all-users store.
 */
#include "model/StavikImpl.h"

Stavik::Impl::Impl() = default;
Stavik::Impl::~Impl() = default;

void Stavik::Impl::setCurrentPtcl (int newProtocol)
{
    if (mode.isUsdf())
        g_LastPtcl4Usdf = newProtocol;

    protocol = newProtocol;

    // When findMode found no map for the mode, only the field changes.
    if (currentMap.isValid())
        currentMap.setProperty (Tags::ptcl, newProtocol, nullptr);
}

void Stavik::Impl::setCurrentMode (CtMode newMode)
{
    // Each map keeps the protocol and reference last set on it.
    mode = newMode;
    currentMap = findMode (newMode);
    modes.setProperty (Tags::curr, newMode.getSlug(), nullptr);
}

void Stavik::Impl::setCurrentMck (CtRefs newRefs)
{
    refs = newRefs;

    if (currentMap.isValid())
        currentMap.setProperty (Tags::mck, newRefs.getSlug(), nullptr);
}

juce::ValueTree Stavik::Impl::findMode (CtMode modeToFind) const
{
    return modes.getChildWithProperty (Tags::mode, modeToFind.getSlug());
}

void Stavik::Impl::createDefaultMaps()
{
    // A document that already has maps is left as it is, so a second call adds nothing.
    if (modes.getNumChildren() > 0)
        return;

    // Building the maps in mode order also leaves every working table in its factory state.
    for (const auto& row : ControlModes::rows)
        modes.appendChild (createDefaultMapFor (CtMode (row.id)), nullptr);

    // The mode comes first so the reference and protocol land on the first map's node, and so
    // setCurrentPtcl tests the new mode.
    const CtMode first (ControlModes::rows[0].id);
    setCurrentMode (first);
    setCurrentMck (CtRefs (CtRefs::midiValues));
    setCurrentPtcl (first.getProtocol());
}

juce::ValueTree Stavik::Impl::createDefaultMapFor (CtMode modeToBuild)
{
    return CtMap (modeToBuild).getState();
}

void Stavik::Impl::saveSettings()
{
    auto* properties = settings.getCommonSettings (true);

    if (properties == nullptr)
        return;

    if (auto xml = modes.createXml())
        properties->setValue ("modes", xml.get());
}

void Stavik::Impl::restoreSettings()
{
}
