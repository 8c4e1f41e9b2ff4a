/*
 * Checks the contrast helpers and that the colours the look-and-feel chooses read well.
 * Contrast::ratio gives the usual relative-luminance ratio: 21 for black and white in either
 * order, and 1 for equal colours. textOn picks black or white text for a background, and
 * alertIconArea places the alert icon inside its box.
 */
#include <gtest/gtest.h>

#include "editor/look/Contrast.h"
#include "editor/look/VexaLookAndFeel.h"

TEST (Contrast, MeasuresAsTheGuidelinesDo)
{
    EXPECT_NEAR (Contrast::ratio (juce::Colours::black, juce::Colours::white), 21.0, 0.01);
    EXPECT_NEAR (Contrast::ratio (juce::Colours::white, juce::Colours::black), 21.0, 0.01);
    // This grey on white falls just short of 4.5.
    EXPECT_NEAR (Contrast::ratio (juce::Colour (0xff777777), juce::Colours::white), 4.48, 0.01);
    EXPECT_DOUBLE_EQ (Contrast::ratio (juce::Colours::skyblue, juce::Colours::skyblue), 1.0);

    EXPECT_EQ (Contrast::textOn (juce::Colours::skyblue), juce::Colours::black);
    EXPECT_EQ (Contrast::textOn (juce::Colour (0xff263238)), juce::Colours::white);
}

TEST (Contrast, TheTextsAndIconsThatWereHardToReadNowRead)
{
    VexaLookAndFeel look;
    const auto scheme = look.getCurrentColourScheme();
    // The title bar colour is the scheme's widget background.
    const auto titleBar = scheme.getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground);

    // The about box's close cross on its title bar.
    EXPECT_GE (Contrast::ratio (juce::Colour (VexaLookAndFeel::closeCrossColour), titleBar), Contrast::readable);

    // The file chooser's selected row.
    EXPECT_GE (Contrast::ratio (look.findColour (juce::DirectoryContentsDisplayComponent::highlightColourId),
                                look.findColour (juce::DirectoryContentsDisplayComponent::highlightedTextColourId)),
               Contrast::readable);

    // The wizard's progress bar: sky blue on the framework's dark track, the percentage
    // over each part in the colour it reads best on.
    double progress = 0.5;
    juce::ProgressBar bar (progress);
    // The bar takes its colours from look, and it is detached again before the test ends.
    bar.setLookAndFeel (&look);
    bar.setColour (juce::ProgressBar::foregroundColourId, juce::Colours::skyblue);

    // For the filled part and the empty track alike, the text colour textOn picks must reach
    // Contrast::readable.
    for (const auto id : { juce::ProgressBar::foregroundColourId, juce::ProgressBar::backgroundColourId })
        EXPECT_GE (Contrast::ratio (bar.findColour (id), Contrast::textOn (bar.findColour (id))), Contrast::readable);

    bar.setLookAndFeel (nullptr);
}

TEST (Contrast, AlertIconsStayInsideTheirBox)
{
    for (const auto box : { juce::Rectangle<int> (1, 1, 400, 150), juce::Rectangle<int> (1, 1, 300, 90) })
    {
        const auto icon = VexaLookAndFeel::alertIconArea (box);
        // The icon keeps a 4-pixel margin in both a large and a small box, and stays at least 40
        // wide.
        EXPECT_TRUE (box.reduced (4).contains (icon)) << icon.toString() << " in " << box.toString();
        EXPECT_GE (icon.getWidth(), 40);
    }
}
