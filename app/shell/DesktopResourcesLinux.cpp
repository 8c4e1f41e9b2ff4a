#include "shell/DesktopScale.h"

#if JUCE_LINUX
 #include <X11/Xlib.h>

juce::String DesktopScale::rootWindowResources()
{
    // A connection of our own: the framework keeps its display to itself.
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return {};

    juce::String resources;

    if (const char* text = XResourceManagerString (display))
        resources = juce::String::fromUTF8 (text);

    XCloseDisplay (display);
    return resources;
}
#else
juce::String DesktopScale::rootWindowResources()
{
    return {};
}
#endif
