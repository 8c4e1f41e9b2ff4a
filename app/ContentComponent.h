#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The content of the main window: the editor panel. */
class ContentComponent : public juce::Component
{
public:
    ContentComponent();
    ~ContentComponent() override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ContentComponent)
};
