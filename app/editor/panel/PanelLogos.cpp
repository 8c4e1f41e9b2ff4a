/*
 * Draws the two logos, places hotspot components over them for screen readers, and answers the
 * mouse events that the panel passes on. The logo areas are computed from the images loaded in the
 * constructor, so layOut, painting and hit tests all use the same rectangles; pointerMovedTo
 * records the position at which paintAboutHint draws.
 */
#include "editor/panel/PanelLogos.h"

#include <BinaryData.h>

namespace
{
    constexpr int widthOfPanel = 701;   // the panel's, on which the product logo is centred
}

PanelLogos::PanelLogos (std::function<void()> openAboutBox, std::function<void()> toggleMonitor)
    : aboutHotspot (std::move (openAboutBox)), monitorHotspot (std::move (toggleMonitor))
{
    makerLogo   = juce::ImageCache::getFromMemory (BinaryData::TarvoLogo_png, BinaryData::TarvoLogo_pngSize);
    productLogo = juce::ImageCache::getFromMemory (BinaryData::drn_png, BinaryData::drn_pngSize);
}

void PanelLogos::addTo (juce::Component& panel)
{
    panel.addAndMakeVisible (aboutHotspot);
    panel.addAndMakeVisible (monitorHotspot);
}

void PanelLogos::layOut()
{
    aboutHotspot.setBounds (makerLogoArea());
    monitorHotspot.setBounds (productLogoArea());
}

juce::Rectangle<int> PanelLogos::productLogoArea() const
{
    // Integer division centres the image before the 30-pixel shift: for an image 431 wide, (701 -
    // 431) / 2 = 135, so x is 165.
    return { (widthOfPanel - productLogo.getWidth()) / 2 + 30, 29, productLogo.getWidth(), productLogo.getHeight() };
}

juce::Rectangle<int> PanelLogos::makerLogoArea() const
{
    // Half the image's size: a picture 156 by 50 fills 78 by 25, and paintLogos scales it into
    // this area.
    return { 34, 24, makerLogo.getWidth() / 2, makerLogo.getHeight() / 2 };
}

void PanelLogos::paintLogos (juce::Graphics& g) const
{
    const auto maker = makerLogoArea();
    g.drawImage (makerLogo, maker.getX(), maker.getY(), maker.getWidth(), maker.getHeight(),
                 0, 0, makerLogo.getWidth(), makerLogo.getHeight());

    // The product logo is drawn in square blocks: scaled up pixel for pixel, it stays as
    // sharp at 200 % as at 100 %.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // The quality is lowered only after the maker's logo is drawn, so the halving of that logo
    // keeps the default smoothing.
    const auto product = productLogoArea();
    g.drawImage (productLogo, product.getX(), product.getY(), product.getWidth(), product.getHeight(),
                 0, 0, productLogo.getWidth(), productLogo.getHeight());
}

void PanelLogos::paintAboutHint (juce::Graphics& g) const
{
    const float x = pointer.x;
    // The box is 20 high and starts 10 above the pointer, so it is centred on the pointer
    // vertically and lies to its right.
    const float y = pointer.y - 10.0f;
    g.setColour (juce::Colour (0xdfffffff));
    g.fillRoundedRectangle (x, y, 51.8f, 20.0f, 5.0f);
    g.setColour (juce::Colours::black);
    g.drawText ("About..", juce::Rectangle<int> ((int) x, (int) y, 51, 20), juce::Justification::centred, true);
}

void PanelLogos::pointerMovedTo (juce::Point<float> position)
{
    pointer = position;
    showingAboutHint = makerLogoArea().toFloat().contains (pointer);
}

bool PanelLogos::click (juce::Point<float> position)
{
    // The maker's logo is tested first, so it would win wherever the two areas overlapped; false
    // lets the panel treat the click as its own.
    if (makerLogoArea().toFloat().contains (position))
    {
        hideAboutHint();
        aboutHotspot.onPress();
        return true;
    }

    if (productLogoArea().toFloat().contains (position))
    {
        monitorHotspot.onPress();
        return true;
    }

    return false;
}
