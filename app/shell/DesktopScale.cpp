/*
 * Finds the desktop's scale factor and the primary display's work area. ofThisDesktop() uses the
 * framework's scale when it is above 1. Otherwise it falls back to GDK_SCALE, Xft.dpi from the
 * root window resources and the screen's DPI, takes the largest and keeps it at least 1.
 * workArea() prefers the work area the window manager publishes, clipped to the primary screen in
 * physical pixels, over the framework's user area.
 */
#include "shell/DesktopScale.h"

double DesktopScale::frameworkScale()
{
    auto& desktop = juce::Desktop::getInstance();

    // Dividing out the global scale factor leaves the display's own scale.
    if (auto* display = desktop.getDisplays().getPrimaryDisplay())
        return display->scale / (double) desktop.getGlobalScaleFactor();

    return 1.0;
}

double DesktopScale::xftDpiIn (const juce::String& resources)
{
    for (const auto& line : juce::StringArray::fromLines (resources))
    {
        const auto trimmed = line.trim();

        // Example: a line "Xft.dpi: 192" gives 192; a negative or unreadable value gives 0.
        if (trimmed.upToFirstOccurrenceOf (":", false, false).trim() == "Xft.dpi")
            return juce::jmax (0.0, trimmed.fromFirstOccurrenceOf (":", false, false).trim().getDoubleValue());
    }

    return 0.0;
}

double DesktopScale::fromSettings (const juce::String& gdkScale, const juce::String& resources, double screenDpi)
{
    const double windowScale = (double) gdkScale.trim().getIntValue();
    const double textScale = xftDpiIn (resources) / 96.0;
    // Rounded to a whole factor: a monitor of 120 DPI is no reason to draw at 125 %.
    const double screenScale = std::round (screenDpi / 96.0);
    // Example: GDK_SCALE unset (0), Xft.dpi 144 (1.5) and a 120 DPI screen (1.25, rounded to 1)
    // give 1.5.
    return juce::jmax (1.0, windowScale, juce::jmax (textScale, screenScale));
}

double DesktopScale::ofThisDesktop()
{
    const double found = frameworkScale();

    if (found > 1.0)
        return found;

    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    return fromSettings (juce::SystemStats::getEnvironmentVariable ("GDK_SCALE", {}), rootWindowResources(),
                         display != nullptr ? display->dpi : 0.0);
}

juce::Rectangle<int> DesktopScale::workArea()
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();

    if (display == nullptr)
        return rootWorkArea();

    // The framework's areas are logical: physical pixels divided by the display's scale,
    // counted from the display's physical top left.
    const auto physical = [display] (juce::Rectangle<int> logical)
    {
        const auto offset = (logical.getPosition() - display->totalArea.getPosition()).toDouble() * display->scale;
        return juce::Rectangle<double> (display->topLeftPhysical.x + offset.x, display->topLeftPhysical.y + offset.y,
                                        logical.getWidth() * display->scale, logical.getHeight() * display->scale)
                   .toNearestInt();
    };

    const auto screen = physical (display->totalArea);

    // An empty intersection, as when no work area is published, falls back to the user area.
    if (const auto published = rootWorkArea().getIntersection (screen); ! published.isEmpty())
        return published;

    return physical (display->userArea);
}
