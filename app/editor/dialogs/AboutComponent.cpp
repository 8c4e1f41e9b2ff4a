/*
 * Builds the content of the about box: a dark panel with four children (title, licence notice,
 * maker link and version line), each owned through a unique_ptr. The constructor creates them,
 * gives each an accessibility text and fixes the size at 500 x 278. resized then places them
 * mostly at fixed pixel positions that assume that size, and the destructor releases the children
 * explicitly.
 */
#include "editor/dialogs/AboutComponent.h"
#include <VexaVersion.h>

const char* const AboutComponent::makerWebSite = "https://tarvo.example/";
const char* const AboutComponent::buildCode = "8b";

namespace
{
    // The light grey shared by every label, used for the editing state too, so a label never
    // switches to the default editing colours.
    const juce::Colour textColour (0xffeeeeee);

    /** A label that cannot be edited and keeps the box's light text even while editing. */
    std::unique_ptr<juce::Label> makeLabel (const juce::String& componentName, const juce::String& text,
                                            juce::Font font, juce::Justification justification)
    {
        auto label = std::make_unique<juce::Label> (componentName, text);
        label->setFont (font);
        label->setJustificationType (justification);
        // No single or double click opens an editor.
        label->setEditable (false, false, false);
        label->setColour (juce::Label::textColourId, textColour);
        label->setColour (juce::Label::textWhenEditingColourId, textColour);
        // A fully transparent editing background lets the dark panel show through.
        label->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0x00000000));
        return label;
    }
}

juce::String AboutComponent::versionText()
{
    // The build code is upper-cased, so the lower-case code above shows in capitals after the word
    // Build.
    return juce::String (vexa::versionText) + " Build " + juce::String (buildCode).toUpperCase();
}

AboutComponent::AboutComponent()
{
    titleLabel = makeLabel ("new label", TRANS ("Dorren Zave Vexa"),
                            juce::Font (juce::Font::getDefaultSansSerifFontName(), "Bold", 50.0f),
                            juce::Justification::centred);
    addAndMakeVisible (*titleLabel);

    // The program is free software: the notice says under which licence, the tooltip
    // says what that means.
    noticeLabel = makeLabel ("notice", TRANS (juce::CharPointer_UTF8 ("\xc2\xa9 2026 Tarvo Audio. GNU GPL v3+")),
                             juce::Font (15.0f).withTypefaceStyle ("Regular"),
                             juce::Justification::centredLeft);
    noticeLabel->setTooltip (TRANS ("Free software: you may share and change it under the GNU General Public "
                                    "License, version 3 or later. It comes without any warranty."));
    addAndMakeVisible (*noticeLabel);

    webLink = std::make_unique<juce::HyperlinkButton> (TRANS ("About Us"), juce::URL (makerWebSite));
    webLink->setTooltip (TRANS (makerWebSite));
    webLink->setColour (juce::HyperlinkButton::textColourId, juce::Colours::red);
    addAndMakeVisible (*webLink);

    versionLabel = makeLabel ("VersionLabel", versionText(),
                              juce::Font (18.0f).withTypefaceStyle ("Regular"),
                              juce::Justification::centred);
    addAndMakeVisible (*versionLabel);

    // For screen readers; the labels' titles are their texts.
    setTitle (TRANS ("About This Vexa"));
    setDescription (TRANS ("The program's name, version and licence, and a link to the maker's web site"));
    titleLabel->setDescription (TRANS ("The program's name"));
    versionLabel->setDescription (TRANS ("Version and build"));
    // The description reuses the tooltip, so screen readers also get what the licence allows.
    noticeLabel->setDescription (noticeLabel->getTooltip());
    webLink->setDescription (TRANS ("Opens the maker's web site in the browser: ") + makerWebSite);

    // resized places the notice and the link at fixed coordinates, so the layout relies on this
    // size.
    setSize (500, 278);
}

AboutComponent::~AboutComponent()
{
    // Children go in the reverse order of their creation.
    versionLabel = nullptr;
    webLink = nullptr;
    noticeLabel = nullptr;
    titleLabel = nullptr;
}

void AboutComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff222222));
}

void AboutComponent::resized()
{
    const int w = getWidth(), h = getHeight();

    // The title and version are placed from the horizontal centre. At a width of 500 the title
    // spans x 10..490 and the version starts at x 16; at a height of 278 the link sits at y 242.
    titleLabel->setBounds (w / 2 - 240, 72, 480, 56);
    noticeLabel->setBounds (13, 243, 195, 24);
    webLink->setBounds (393, h - 36, 94, 24);
    versionLabel->setBounds (w / 2 - 234, 128, 150, 24);
}
