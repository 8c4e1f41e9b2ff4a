/*
 * A fixed-size component of 701 by 676 pixels that only fills itself with light grey.
 */
#include "ContentComponent.h"

ContentComponent::ContentComponent()
{
    setSize (701, 676);
}

ContentComponent::~ContentComponent() = default;

void ContentComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffeeeeee));
}
