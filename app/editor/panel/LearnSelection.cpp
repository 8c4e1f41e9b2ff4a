// The device monitor beside the panel, and Learn: a control touched on the device is
// selected on the surface as if it had been clicked, after the surface paged to where
// it shows the control (SurfaceSelection::selectShowing).

#include "editor/panel/ContentComponent.h"
#include "editor/monitorwindow/MonitorComponent.h"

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

bool ContentComponent::selectLearnedControl (int id)
{
    if (! surfaceSelection.selectShowing (id))
        return false;

    attributeSelectors.showSelectedControl();   // as after a click on the surface
    return true;
}
