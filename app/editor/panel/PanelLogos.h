#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/panel/PictureHotspot.h"

/** The two logos at the top of the panel: the maker's, which opens the about box and
    shows "About.." while the pointer is over it, and the product's, which opens or
    closes the device monitor. For screen readers each is a button (PictureHotspot) over
    its picture; the mouse goes to the panel, which hands it on here. */
class PanelLogos
{
public:
    PanelLogos (std::function<void()> openAboutBox, std::function<void()> toggleMonitor);

    /** Adds the hotspots to the panel. */
    void addTo (juce::Component& panel);
    /** Places the hotspots over the logos. */
    void layOut();

    /** (165, 29, 430, 40) in a panel 701 wide: the product logo, centred 30 pixels right
        of the middle. */
    juce::Rectangle<int> productLogoArea() const;
    /** (34, 24, 78, 25): the maker's logo, drawn at half size. */
    juce::Rectangle<int> makerLogoArea() const;

    /** Draws the maker's logo at half size and the product logo at full size. */
    void paintLogos (juce::Graphics& g) const;
    /** "About.." in a white box beside the pointer. */
    void paintAboutHint (juce::Graphics& g) const;

    /** The pointer moved over the panel: the hint shows while it is over the maker's logo. */
    void pointerMovedTo (juce::Point<float> position);
    /** The pointer left the panel, or the logo was clicked: the hint goes. */
    void hideAboutHint() noexcept                   { showingAboutHint = false; }
    bool isShowingAboutHint() const noexcept        { return showingAboutHint; }

    /** A click on the panel at the position: on a logo it does what the logo does;
        true when it was on one. */
    bool click (juce::Point<float> position);

    PictureHotspot& getAboutHotspot() noexcept      { return aboutHotspot; }
    PictureHotspot& getMonitorHotspot() noexcept    { return monitorHotspot; }

private:
    juce::Image makerLogo, productLogo;
    juce::Point<float> pointer;
    bool showingAboutHint = false;
    PictureHotspot aboutHotspot, monitorHotspot;

    JUCE_DECLARE_NON_COPYABLE (PanelLogos)
};
