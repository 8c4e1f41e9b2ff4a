/*
 * Computes the WCAG 2 relative luminance and contrast ratio from a colour's red, green and blue
 * bytes, ignoring alpha, and picks black or white text by comparing the two ratios.
 */
#include "editor/look/Contrast.h"

namespace
{
    double linear (juce::uint8 channel)
    {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
    }
}

double Contrast::luminance (juce::Colour colour)
{
    return 0.2126 * linear (colour.getRed()) + 0.7152 * linear (colour.getGreen()) + 0.0722 * linear (colour.getBlue());
}

double Contrast::ratio (juce::Colour a, juce::Colour b)
{
    const double la = luminance (a), lb = luminance (b);
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

juce::Colour Contrast::textOn (juce::Colour background)
{
    // On a tie black wins. Mid grey 0x808080 has a luminance of about 0.216, which gives 5.3
    // against black and 4.0 against white, so its text is black.
    return ratio (background, juce::Colours::black) >= ratio (background, juce::Colours::white) ? juce::Colours::black
                                                                                                  : juce::Colours::white;
}
