#pragma once

#include "TestSupport.h"

namespace vexa::test
{
    /** Paints a component and its children with the framework's software renderer into
        an image of the component's size, over the background colour. */
    juce::Image renderComponent (juce::Component& component, juce::Colour background = juce::Colours::transparentBlack);

    /** Writes the image as a PNG file into outputFolder(); returns the file written, or
        an invalid file when writing failed. */
    juce::File savePng (const juce::Image& image, const juce::String& fileName);
}
