#include "shell/DesktopScale.h"

// Windows tells the framework a display's scale and its work area (the screen without
// the taskbar) itself; there is no X root window to ask, and nothing to add.

juce::String DesktopScale::rootWindowResources()
{
    return {};
}

juce::Rectangle<int> DesktopScale::rootWorkArea()
{
    return {};
}
