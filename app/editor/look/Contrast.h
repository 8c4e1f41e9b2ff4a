#pragma once

#include <juce_graphics/juce_graphics.h>

/** Contrast between colours as the web's accessibility guidelines measure it (WCAG 2):
    from 1 (the same) to 21 (black on white). Text drawn by the program aims at 4.5. */
namespace Contrast
{
    constexpr double readable = 4.5;

    /** The relative luminance of an opaque colour. */
    double luminance (juce::Colour colour);

    /** The contrast ratio of two opaque colours, in either order. */
    double ratio (juce::Colour a, juce::Colour b);

    /** Black or white, whichever reads better on the background. */
    juce::Colour textOn (juce::Colour background);
}
