#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** How large the desktop wants windows drawn.

    The framework (7.0.5) finds a display's scale on Linux only in the XSETTINGS value
    Gdk/WindowScalingFactor, in Ubuntu's and GNOME's scale settings (through dconf and
    gsettings) and, when a window manager publishes its work area, from the monitor's
    size in millimetres through RandR. It never reads GDK_SCALE nor Xft.dpi, which is
    what most X desktops set, so the editor reads those itself when the framework found
    nothing. */
namespace DesktopScale
{
    /** The main display's scale as the framework found it, without the program's own factor. */
    double frameworkScale();

    /** The value of Xft.dpi in the root window's resource text; 0 when it has none. */
    double xftDpiIn (const juce::String& resources);

    /** The scale the desktop's own settings ask for: the largest of GDK_SCALE (a whole
        factor), Xft.dpi / 96 and the screen's DPI / 96 rounded as the framework rounds it,
        since desktops that set several set them for the same screen. 1 when none says more. */
    double fromSettings (const juce::String& gdkScale, const juce::String& resources, double screenDpi = 0.0);

    /** The text of the root window's RESOURCE_MANAGER property (what xrdb loads); empty off X11. */
    juce::String rootWindowResources();

    /** The framework's scale when it found one, else the one of this desktop's settings
        and of the screen's DPI (what `Xvfb -dpi` and the X server's screen size say). */
    double ofThisDesktop();

    /** The work area the window manager publishes on the X root window (_NET_WORKAREA:
        the screens without panels and docks), in physical pixels; empty where there is
        none (no window manager, or not X11). */
    juce::Rectangle<int> rootWorkArea();

    /** The main display's work area in physical pixels: the window manager's where it
        says (the framework takes the whole screen on Linux), else the framework's. */
    juce::Rectangle<int> workArea();
}
