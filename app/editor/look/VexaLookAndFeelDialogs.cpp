/*
 * Gives dialogs drawn through this look three changes: a close button in a chosen colour, alert
 * boxes whose icon sits inside the box with the text beside it, and progress bars whose text is
 * drawn twice under two clips, each part coloured for the fill behind it. The close button works
 * out its background from the enclosing window's V4 colour scheme and scales a unit-square path
 * into a centred square. alertIconArea is static, so other code can ask where drawAlertBox puts
 * the icon. Only the close button is replaced; every other title-bar button comes from V4.
 */
#include "editor/look/VexaLookAndFeel.h"
#include "editor/look/Contrast.h"

namespace
{
    /** The V4 title-bar button, in a colour of our choosing: the framework's dark red
        close cross hardly shows on the dark title bar of the about box. */
    class TitleBarButton final : public juce::Button
    {
    public:
        // The shape is stored by value, so the caller's path may go out of scope once the button
        // is made.
        TitleBarButton (const juce::String& name, juce::Colour c, const juce::Path& shape)
            : juce::Button (name), colour (c), path (shape) {}

        void paintButton (juce::Graphics& g, bool highlighted, bool down) override
        {
            auto background = juce::Colours::grey;

            // Stays grey when the button is not inside a ResizableWindow, or when that window's
            // look is not a V4 one, because only V4 has a colour scheme to ask.
            if (auto* window = findParentComponentOfClass<juce::ResizableWindow>())
                if (auto* look = dynamic_cast<juce::LookAndFeel_V4*> (&window->getLookAndFeel()))
                    background = look->getCurrentColourScheme().getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground);

            g.fillAll (background);
            // Disabled and pressed are drawn the same way, with the cross dimmed to 60% alpha.
            g.setColour (! isEnabled() || down ? colour.withAlpha (0.6f) : colour);

            // On hover the colours swap: the button fills with the cross colour, and the cross is
            // drawn in the background colour.
            if (highlighted)
            {
                g.fillAll();
                g.setColour (background);
            }

            // A square as wide as the button is high, centred in its bounds, then shrunk by 30% of
            // the height on each side. For example, a 24-pixel-high button gives a 24 by 24 square
            // less 7.2 a side, which leaves about 9.6 pixels for the cross.
            const auto area = juce::Justification (juce::Justification::centred)
                                  .appliedToRectangle (juce::Rectangle<int> (getHeight(), getHeight()), getLocalBounds())
                                  .toFloat().reduced ((float) getHeight() * 0.3f);
            // Scaling keeps the proportions, so the unit-square cross fills that square without
            // being stretched.
            g.fillPath (path, path.getTransformToScaleToFit (area, true));
        }

    private:
        juce::Colour colour;
        juce::Path path;
    };
}

juce::Button* VexaLookAndFeel::createDocumentWindowButton (int buttonType)
{
    if (buttonType != juce::DocumentWindow::closeButton)
        return LookAndFeel_V4::createDocumentWindowButton (buttonType);

    juce::Path cross;
    // Two diagonals of a unit square, each 0.15 thick; the button rescales them, so these units
    // only set the cross's proportions.
    cross.addLineSegment ({ 0.0f, 0.0f, 1.0f, 1.0f }, 0.15f);
    cross.addLineSegment ({ 1.0f, 0.0f, 0.0f, 1.0f }, 0.15f);
    return new TitleBarButton ("close", juce::Colour (closeCrossColour), cross);
}

//==============================================================================
juce::Rectangle<int> VexaLookAndFeel::alertIconArea (juce::Rectangle<int> box)
{
    // The framework starts the icon a tenth of its size above and left of the box,
    // where the box's corner cuts it off.
    const int size = juce::jmin (60, box.getHeight() - 24);
    // The icon is at most 60 pixels square and shrinks in short boxes: a 70-pixel-high box gives
    // min(60, 46) = 46. It sits 12 in from the left and 14 down from the top.
    return { box.getX() + 12, box.getY() + 14, size, size };
}

void VexaLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                    juce::TextLayout& textLayout)
{
    // The text rectangle is rebuilt below from the box, so that it can start to the right of the
    // icon.
    juce::ignoreUnused (textArea);
    constexpr float cornerSize = 4.0f;
    constexpr int iconColumn = 80;   // the text starts right of it, as the framework lays it out

    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), cornerSize, 2.0f);

    const auto bounds = alert.getLocalBounds().reduced (1);
    // Clipping to the inner bounds keeps the fill, icon and text inside the 2-pixel outline drawn
    // just before.
    g.reduceClipRegion (bounds);
    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), cornerSize);

    int iconSpaceUsed = 0;

    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        // Taken from the inset bounds, the same rectangle a caller would pass to alertIconArea.
        const auto icon = alertIconArea (bounds).toFloat();
        juce::Path shape;
        juce::Colour colour;
        char character;

        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            // The apex is at the top centre and the base runs along the bottom; the corners are
            // then rounded with a radius of 5.
            shape.addTriangle (icon.getCentreX(), icon.getY(), icon.getRight(), icon.getBottom(), icon.getX(), icon.getBottom());
            shape = shape.createPathWithRoundedCorners (5.0f);
            colour = juce::Colour (0xffe0a000);   // amber: a warning, not a piece of information
            character = '!';
        }
        else
        {
            shape.addEllipse (icon);
            colour = juce::Colour (0xff00b0b9).withAlpha (0.4f);
            // Any other icon type, such as a question, shows '?'.
            character = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
        }

        juce::GlyphArrangement glyph;
        // The char is cast through uint8 so that it widens without sign extension. It is drawn
        // bold at 70% of the icon's height and moved down by 12% of that height.
        glyph.addFittedText ({ icon.getHeight() * 0.7f, juce::Font::bold }, juce::String::charToString ((juce::juce_wchar) (juce::uint8) character),
                             icon.getX(), icon.getY() + icon.getHeight() * 0.12f, icon.getWidth(), icon.getHeight(),
                             juce::Justification::centred, false);
        // The glyph's outline goes into the same path as the triangle or circle.
        glyph.createPath (shape);
        // With even-odd filling, the letter lying inside the shape becomes a hole cut out of it
        // rather than being painted over it.
        shape.setUsingNonZeroWinding (false);

        g.setColour (colour);
        g.fillPath (shape);
        // The text moves right by the icon column only when an icon was drawn.
        iconSpaceUsed = iconColumn;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    // The text starts 30 pixels down and stops short of the bottom by the height of the button row
    // plus 20.
    const juce::Rectangle<int> text (bounds.getX() + iconSpaceUsed, 30, bounds.getWidth(),
                                     bounds.getHeight() - getAlertWindowButtonHeight() - 20);
    textLayout.draw (g, text.toFloat());
}

//==============================================================================
void VexaLookAndFeel::drawProgressBar (juce::Graphics& g, juce::ProgressBar& bar, int width, int height,
                                       double progress, const juce::String& text)
{
    // The bar is drawn with empty text so the framework's single-colour text does not appear under
    // the split text.
    LookAndFeel_V4::drawProgressBar (g, bar, width, height, progress, {});

    if (text.isEmpty())
        return;

    // The framework picks one colour for the whole text, a grey that reads on neither
    // fill; here each part of the text takes the colour that reads on the fill behind it.
    const auto filled = juce::roundToInt (width * juce::jlimit (0.0, 1.0, progress));
    const std::pair<juce::Rectangle<int>, int> parts[] = {
        { { 0, 0, filled, height }, juce::ProgressBar::foregroundColourId },
        { { filled, 0, width - filled, height }, juce::ProgressBar::backgroundColourId },
    };

    g.setFont ((float) height * 0.6f);

    for (const auto& [area, colourId] : parts)
    {
        // At empty or full progress one part has no width and is skipped, so the text is drawn
        // once.
        if (area.isEmpty())
            continue;

        // Saving the state restores the clip after each part, so the second clip is not cut down
        // by the first.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area);
        g.setColour (Contrast::textOn (bar.findColour (colourId)));
        // Both passes lay the text out across the whole bar, so the two clipped pieces line up
        // into one string.
        g.drawText (text, 0, 0, width, height, juce::Justification::centred, false);
    }
}
