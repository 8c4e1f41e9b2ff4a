#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The content of the about box: a dark 500 x 278 panel with the program's name, its
    version and build, the maker's rights notice and a link to the maker's web site.
    The dialog that shows it owns it. */
class AboutComponent : public juce::Component
{
public:
    AboutComponent();
    ~AboutComponent() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The maker's web site, behind the "About Us" link. */
    static const char* const makerWebSite;
    /** The build code shown after the version number. */
    static const char* const buildCode;
    /** "V1.13 Build 8B": the version the application reports and the build code in upper case. */
    static juce::String versionText();

private:
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<juce::Label> noticeLabel;
    std::unique_ptr<juce::HyperlinkButton> webLink;
    std::unique_ptr<juce::Label> versionLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};
