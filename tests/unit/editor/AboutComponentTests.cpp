/*
 * Checks that the about box builds exactly four children in a fixed order (title, notice, link,
 * version), each reached by index and cast to its expected type. The first test checks their
 * names, texts, link and bounds inside a 500 by 278 box. The second checks fonts, justification,
 * colours and editing, then renders the box and samples pixels for the dark background and the
 * light title text. The rendered image is also saved as a PNG.
 */
#include <gtest/gtest.h>

#include "editor/dialogs/AboutComponent.h"
#include "Rendering.h"

namespace
{
    // dynamic_cast yields nullptr when the child has another type, and getChildComponent returns
    // nullptr for an index out of range, so a changed child order shows as a null pointer, not a
    // bad cast.
    template <typename ComponentType>
    ComponentType* childAs (juce::Component& parent, int index)
    {
        return dynamic_cast<ComponentType*> (parent.getChildComponent (index));
    }
}

TEST (AboutBox, ShowsNameVersionNoticeAndLinkInPlace)
{
    AboutComponent about;
    // ASSERT stops the test here, since every lookup below takes the four children by index.
    ASSERT_EQ (about.getNumChildComponents(), 4);
    EXPECT_EQ (about.getBounds(), juce::Rectangle<int> (0, 0, 500, 278));

    auto* title   = childAs<juce::Label> (about, 0);
    auto* notice  = childAs<juce::Label> (about, 1);
    auto* link    = childAs<juce::HyperlinkButton> (about, 2);
    auto* version = childAs<juce::Label> (about, 3);
    // One combined ASSERT, because any null pointer would be dereferenced below.
    ASSERT_TRUE (title != nullptr && notice != nullptr && link != nullptr && version != nullptr);

    EXPECT_EQ (title->getName(), "new label");
    EXPECT_EQ (title->getText(), "Dorren Zave Vexa");
    EXPECT_EQ (version->getName(), "VersionLabel");
    EXPECT_EQ (version->getText(), "V1.13 Build 8B") << "the build code is shown in upper case";
    EXPECT_TRUE (notice->getText().contains ("Tarvo"));
    EXPECT_EQ (link->getButtonText(), "About Us");
    EXPECT_EQ (link->getURL().toString (false), "https://tarvo.example/");
    EXPECT_EQ (link->getTooltip(), "https://tarvo.example/");

    // Bounds are relative to the box. The title spans x 10 to 490 and y 72 to 128, the same area
    // the next test's pixel scan searches.
    EXPECT_EQ (title->getBounds(),   juce::Rectangle<int> (10, 72, 480, 56));
    EXPECT_EQ (notice->getBounds(),  juce::Rectangle<int> (13, 243, 195, 24));
    EXPECT_EQ (link->getBounds(),    juce::Rectangle<int> (393, 242, 94, 24));
    EXPECT_EQ (version->getBounds(), juce::Rectangle<int> (16, 128, 150, 24));

    // Being a child is not enough; each child must also be visible.
    for (auto* child : { childAs<juce::Component> (about, 0), childAs<juce::Component> (about, 1),
                         childAs<juce::Component> (about, 2), childAs<juce::Component> (about, 3) })
        EXPECT_TRUE (child->isVisible());
}

TEST (AboutBox, LooksAsDrawn)
{
    AboutComponent about;
    auto& title   = *childAs<juce::Label> (about, 0);
    auto& notice  = *childAs<juce::Label> (about, 1);
    auto& link    = *childAs<juce::HyperlinkButton> (about, 2);
    auto& version = *childAs<juce::Label> (about, 3);

    struct Look { juce::Label* label; float height; const char* style; int justification; };
    // The link is not in this table because it is a HyperlinkButton, not a Label; only its colour
    // is checked below.
    const Look looks[] = { { &title, 50.0f, "Bold", 36 }, { &notice, 15.0f, "Regular", 33 }, { &version, 18.0f, "Regular", 36 } };

    for (const auto& look : looks)
    {
        SCOPED_TRACE (look.label->getText().toStdString());
        EXPECT_FLOAT_EQ (look.label->getFont().getHeight(), look.height);
        EXPECT_EQ (look.label->getFont().getTypefaceStyle(), look.style);
        EXPECT_EQ (look.label->getJustificationType().getFlags(), look.justification);
        EXPECT_FALSE (look.label->isEditableOnSingleClick());
        EXPECT_FALSE (look.label->isEditableOnDoubleClick());
        EXPECT_EQ (look.label->findColour (juce::Label::textColourId), juce::Colour (0xffeeeeee));
        EXPECT_EQ (look.label->findColour (juce::Label::textWhenEditingColourId), juce::Colour (0xffeeeeee));
        EXPECT_EQ (look.label->findColour (juce::Label::backgroundWhenEditingColourId), juce::Colour (0x00000000));
    }

    EXPECT_EQ (title.getFont().getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_EQ (link.findColour (juce::HyperlinkButton::textColourId), juce::Colours::red);

    // Dark everywhere the children leave free; the title is drawn in light text.
    const auto image = vexa::test::renderComponent (about);
    // (2, 2) and (499, 277) are opposite corners of the 500 by 278 image and lie outside every
    // child's bounds, so they show the box's own background.
    EXPECT_EQ (image.getPixelAt (2, 2), juce::Colour (0xff222222));
    EXPECT_EQ (image.getPixelAt (499, 277), juce::Colour (0xff222222));

    bool lightTextInTitle = false;
    // Scans the title's bounds row by row. Both loop conditions test the flag, so the scan ends at
    // the first pixel brighter than 0.8.
    for (int y = 72; y < 128 && ! lightTextInTitle; ++y)
        for (int x = 10; x < 490 && ! lightTextInTitle; ++x)
            lightTextInTitle = image.getPixelAt (x, y).getBrightness() > 0.8f;

    EXPECT_TRUE (lightTextInTitle);
    // The image is kept for inspection by eye; the test only requires that the file now exists.
    EXPECT_TRUE (vexa::test::savePng (image, "about-box.png").existsAsFile());
}
