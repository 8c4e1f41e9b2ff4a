/*
 * Paints components into software images and saves images as PNG files in the tests' output
 * folder.
 */
#include "Rendering.h"

namespace vexa::test
{

juce::Image renderComponent (juce::Component& component, juce::Colour background)
{
    // jmax keeps an empty component from asking for a zero-pixel image: a 0x40 component gives a
    // 1x40 image.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()),
                       true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);
    component.paintEntireComponent (g, true);
    return image;
}

juce::File savePng (const juce::Image& image, const juce::String& fileName)
{
    auto file = outputFolder().getChildFile (fileName);
    // A JUCE FileOutputStream appends to an existing file, so the old file goes first.
    file.deleteFile();

    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;

    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
        return {};

    return file;
}

} // namespace vexa::test
