// The device monitor beside the panel, and Learn: a control touched on the device is
// selected on the surface as if it had been clicked, after the surface paged to where
// it shows the control.

#include "editor/ContentComponent.h"
#include "editor/MonitorComponent.h"
#include "editor/SurfaceSlots.h"

void ContentComponent::startDeviceMonitor()
{
    deviceMonitor = std::make_unique<DeviceMonitor> (model);
    deviceMonitor->setLearnHandler ([this] (const MonitorEntry& entry) { learned (entry); });
}

void ContentComponent::toggleMonitorWindow()
{
    if (monitorWindow == nullptr)
        monitorWindow = std::make_unique<MonitorWindow> (*deviceMonitor);
    else if (monitorWindow->isVisible())
        return monitorWindow->setVisible (false);

    monitorWindow->getMonitorComponent().refresh();
    monitorWindow->showBeside (getTopLevelComponent());
}

void ContentComponent::learned (const MonitorEntry& entry)
{
    const bool shown = selectLearnedControl (entry.controlId);

    if (monitorWindow == nullptr)
        return;

    auto text = (shown ? "Learn selected " : "Learn heard ") + entry.control;
    if (! shown)
        text << ", which the surface does not show";

    monitorWindow->getMonitorComponent().showLearnResult (text);
}

void ContentComponent::pageTo (int id)
{
    // The same steps a user would click: the layer button, the bank button, the
    // zoom/direction button whose pair the jog halves then show.
    if (ControlIds::channelButtons.contains (id))
    {
        const int layer = (id - ControlIds::channelButtons.first) / SurfaceSlots::channelsPerLayer;
        if (layer != panelState.page.layer)
            showLayer (layer);
    }

    const bool bank1 = ControlIds::knobsBank1.contains (id) || ControlIds::belowKnobsBank1.contains (id);
    const bool bank2 = ControlIds::knobsBank2.contains (id) || ControlIds::belowKnobsBank2.contains (id);

    const bool fiveToEight = panelState.page.knobsFiveToEight;

    if ((bank1 && fiveToEight) || (bank2 && ! fiveToEight))
        toggleKnobBank (*mixer.getControl (SurfaceSlots::bank));

    const auto zoomButton = [this] (int zoom) { return mixer.getControl (SurfaceSlots::zoomDirection[zoom - 1]); };

    const int wanted = ControlIds::zoomDirectionShowing (id);
    const int zoomNow = panelState.page.zoomDirection;
    const bool shownNow = ControlIds::jogHalf (zoomNow, 0) == id || ControlIds::jogHalf (zoomNow, 1) == id;

    if (wanted < 0 || shownNow)
        return;

    if (wanted == 0)
        toggleZoomDirection (*zoomButton (zoomNow));        // pressed again: off
    else
        toggleZoomDirection (*zoomButton (wanted));
}

bool ContentComponent::selectLearnedControl (int id)
{
    if (! ControlIds::mapped.contains (id))
        return false;

    pageTo (id);

    MappableButton* control = nullptr;
    for (int slot = 0; slot < MixerSection::numControls && control == nullptr; ++slot)
        if (auto* candidate = mixer.getControl (slot); candidate->getControlId() == id)
            control = candidate;

    if (control == nullptr)
        return false;

    // Then the click itself, as buttonClicked handles one on the surface.
    clearToggleStates();
    setToggleStates (control);
    refreshAttributeBoxes();

    return true;
}
