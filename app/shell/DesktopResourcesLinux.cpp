#include "shell/DesktopScale.h"

#include <X11/Xatom.h>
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

juce::Rectangle<int> DesktopScale::rootWorkArea()
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return {};

    juce::Rectangle<int> area;

    // Only a window manager makes the atom; asking for it must not create it.
    if (const auto atom = XInternAtom (display, "_NET_WORKAREA", True); atom != None)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, bytesAfter = 0;
        unsigned char* data = nullptr;

        if (XGetWindowProperty (display, DefaultRootWindow (display), atom, 0, 4, False, XA_CARDINAL,
                                &type, &format, &count, &bytesAfter, &data) == Success
             && data != nullptr && format == 32 && count >= 4)
        {
            // Format 32 comes as longs, whatever their size.
            const auto* values = reinterpret_cast<const long*> (data);
            area = { (int) values[0], (int) values[1], (int) values[2], (int) values[3] };
        }

        if (data != nullptr)
            XFree (data);
    }

    XCloseDisplay (display);
    return area;
}
