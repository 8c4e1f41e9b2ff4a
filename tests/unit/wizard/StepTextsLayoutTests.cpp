// The wizard's texts read whole at 100 % and at 200 % (the desktop's scale), in the
// framework's look and in the editor's: every row is as tall as its text, no two parts
// of the window overlap, and no text is drawn beyond its bounds or squeezed sideways.

#include "WizardFixture.h"

#include "editor/look/VexaLookAndFeel.h"
#include "Rendering.h"

using namespace vexa::test;

namespace
{
    /** The box of what a label draws, in the label's coordinates, painted without the
        clip of its bounds (so that a text too long for them shows) at a scale. */
    juce::Rectangle<float> inkOf (juce::Label& label, float scale)
    {
        constexpr int margin = 60;
        const auto width = (int) std::ceil ((float) (label.getWidth() + 2 * margin) * scale);
        const auto height = (int) std::ceil ((float) (3 * label.getHeight() + 2 * margin) * scale);
        juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());

        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::translation ((float) margin, (float) margin).scaled (scale));
            static_cast<juce::Component&> (label).paint (g);   // public as a component's
        }

        int left = width, top = height, right = -1, bottom = -1;
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (pixels.getPixelColour (x, y).getAlpha() > 24)
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x + 1);
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y + 1);
                }

        if (right < 0)
            return {};

        return juce::Rectangle<float> ((float) left, (float) top, (float) (right - left), (float) (bottom - top))
                   .transformedBy (juce::AffineTransform::scale (1.0f / scale).translated ((float) -margin, (float) -margin));
    }

    std::vector<juce::Label*> labelsOf (Wizard& wizard)
    {
        std::vector<juce::Label*> labels;
        for (auto* child : wizard.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                labels.push_back (label);
        return labels;
    }
}

TEST (WizardStepTexts, ReadWholeAtOneAndTwoTimesInBothLooks)
{
    tarvo::FirmwareUpgrader upgrader;
    VexaLookAndFeel editorLook;

    struct Look { const char* name; juce::LookAndFeel* lookAndFeel; };
    const Look looks[] = { { "the framework's look", nullptr }, { "the editor's look", &editorLook } };

    for (const auto online : { true, false })
    {
        for (const auto& look : looks)
        {
            Wizard wizard (upgrader.flags, 179, online);
            wizard.setLookAndFeel (look.lookAndFeel);

            const auto trace = juce::String (online ? "online, " : "offline, ") + look.name;
            SCOPED_TRACE (trace);

            // No part over another, every part inside the window.
            const auto parts = wizard.getChildren();
            for (int i = 0; i < parts.size(); ++i)
            {
                EXPECT_TRUE (wizard.getLocalBounds().contains (parts[i]->getBounds())) << parts[i]->getName();

                for (int j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE (parts[i]->getBounds().intersects (parts[j]->getBounds()))
                        << parts[i]->getBounds().toString() << " and " << parts[j]->getBounds().toString();
            }

            for (const auto scale : { 1.0f, 2.0f })
            {
                for (auto* label : labelsOf (wizard))
                {
                    SCOPED_TRACE (label->getText().toStdString() + " at " + std::to_string (scale));
                    const auto ink = inkOf (*label, scale);
                    ASSERT_FALSE (ink.isEmpty());

                    // The renderer's anti-aliasing may reach half a pixel past a glyph.
                    EXPECT_TRUE (label->getLocalBounds().toFloat().expanded (0.5f).contains (ink)) << ink.toString();
                }

                // A text on one line is as wide as the font sets it: not condensed.
                for (int step : { 1, 4 })
                {
                    auto& description = const_cast<juce::Label&> (wizard.getDescriptionLabel (step));
                    const auto natural = wizard.getLookAndFeel().getLabelFont (description).getStringWidthFloat (description.getText());
                    EXPECT_NEAR (inkOf (description, scale).getWidth(), natural, 4.0f) << description.getText();
                }
            }

            if (online && look.lookAndFeel != nullptr)
            {
                for (const auto scale : { 1.0f, 2.0f })
                {
                    const auto snapshot = wizard.createComponentSnapshot (wizard.getLocalBounds(), true, scale);
                    juce::Image picture (juce::Image::RGB, snapshot.getWidth(), snapshot.getHeight(), true);
                    {
                        juce::Graphics g (picture);
                        g.fillAll (juce::Colour (0xffeeeeee));   // the dialog's background
                        g.drawImageAt (snapshot, 0, 0);
                    }
                    const auto name = "FirmwareUpgradeWizard-" + juce::String (juce::roundToInt (scale * 100)) + ".png";
                    EXPECT_TRUE (savePng (picture, name).existsAsFile());
                }

                std::cout << "[ figure ] the wizard's window in the editor's look: " << wizard.getWidth() << " x "
                          << wizard.getHeight() << "\n";
            }

            wizard.setLookAndFeel (nullptr);
        }
    }
}
