#include <set>

#include "editor/look/FittedText.h"
#include "editor/look/VexaLookAndFeel.h"
#include "EditorPanelFixture.h"

namespace
{
    /** The width the glyphs of a line take when laid out in a font, from the font's own metrics. */
    float measuredWidth (const juce::Font& font, const juce::String& line)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, line, 0.0f, 0.0f);
        return glyphs.getBoundingBox (0, -1, true).getWidth();
    }

    /** A layout keeps every character of the text (only a space where it broke may go),
        sets no line wider or the block taller than the area, and stays readable. */
    void expectFitsWhole (const juce::String& text, const FittedText::Layout& layout, juce::Rectangle<float> area)
    {
        EXPECT_TRUE (layout.fits);
        EXPECT_EQ (layout.lines.joinIntoString ("").removeCharacters (" "), text.removeCharacters (" "));
        EXPECT_LE (layout.lines.size(), 2);
        EXPECT_GE (layout.font.getHeight(), FittedText::minFontHeight);
        EXPECT_GE (layout.font.getHorizontalScale(), FittedText::minHorizontalScale - 0.001f);
        EXPECT_LE (layout.font.getHeight() * (float) layout.lines.size(), area.getHeight() + 0.001f);

        for (const auto& line : layout.lines)
            EXPECT_LE (measuredWidth (layout.font, line), area.getWidth()) << line;
    }
}

TEST (FittedText, ShrinksInStepsAndNeverLosesText)
{
    const juce::Font font (15.0f);
    const auto wide = font.getStringWidthFloat ("Firmware Upgrade");

    // -1: either way, as the font's metrics have it.
    struct Case { const char* text; juce::Rectangle<float> area; int lines; int condensed; int smaller; };
    const Case cases[] = {
        { "Firmware Upgrade", { 0, 0, wide + 2.0f, 20 }, 1, 0, 0 },        // fits as it is
        { "Firmware Upgrade", { 0, 0, wide * 0.85f, 20 }, 1, 1, 0 },       // condensed on one line
        { "Firmware Upgrade", { 0, 0, wide * 0.6f, 32 }, 2, -1, 0 },       // two lines at full height
        { "Firmware Upgrade", { 0, 0, wide * 0.4f, 20 }, 2, -1, 1 },       // two smaller lines
        { "Suspend",          { 0, 0, font.getStringWidthFloat ("Suspend") * 0.5f, 32 }, 2, -1, 0 },   // a word breaks between letters
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " in " + c.area.toString());
        const auto layout = FittedText::fit (c.text, font, c.area);
        expectFitsWhole (c.text, layout, c.area);
        EXPECT_EQ (layout.lines.size(), c.lines);

        if (c.condensed >= 0)
            EXPECT_EQ (layout.font.getHorizontalScale() < 1.0f, c.condensed == 1);

        if (c.smaller >= 0)
            EXPECT_EQ (layout.font.getHeight() < 15.0f, c.smaller == 1);
    }

    // Too little room for anything readable: reported, and the whole text still drawn.
    const auto cramped = FittedText::fit ("Firmware Upgrade", font, { 0, 0, 10, 6 });
    EXPECT_FALSE (cramped.fits);
    EXPECT_EQ (cramped.lines.joinIntoString (" "), "Firmware Upgrade");
}

namespace vexa::test
{

/** Every text the panel draws, at the size it draws it, in every mode, reference and
    page of the surface. */
class LabelsFit : public EditorPanel
{
public:
    /** The selectors' captions that the panel lays out (direction has no place of its own). */
    std::vector<juce::Label*> panelCaptions()
    {
        return { &modelSelectors().protocolCaption, &modelSelectors().modeCaption, &attributeSelectors().typeCaption, &attributeSelectors().channelCaption,
                 &attributeSelectors().functionCaption, &attributeSelectors().triggerModeCaption };
    }

    VexaLookAndFeel& look()   { return dynamic_cast<VexaLookAndFeel&> (panel->getLookAndFeel()); }

    /** A text in its area; each distinct one is checked once. */
    void check (const juce::String& where, const juce::String& text, const FittedText::Layout& layout,
                juce::Rectangle<float> area)
    {
        if (text.isEmpty())
            return;

        seen.insert (text);
        const auto key = text + "|" + area.toString() + "|" + juce::String (layout.font.getHeight());

        if (! checked.insert (key).second)
            return;

        SCOPED_TRACE ((where + ": \"" + text + "\" in " + area.toString()).toStdString());
        expectFitsWhole (text, layout, area);
    }

    void checkLabel (const juce::String& where, juce::Label& label)
    {
        check (where, label.getText(), look().layoutOf (label), VexaLookAndFeel::textAreaOf (label));
    }

    void checkButton (const juce::String& where, juce::TextButton& button)
    {
        check (where, button.getButtonText(), look().layoutOf (button), VexaLookAndFeel::textAreaOf (button));
    }

    void checkEverythingShown (const juce::String& state)
    {
        auto& mixer = panel->getSurfaceSelection().getSurface();

        for (int slot = 0; slot < MixerSection::numControls; ++slot)
            checkButton (state + " slot " + juce::String (slot), *mixer.getControl (slot));

        for (int index = 0; index < MixerSection::numCaptions; ++index)
            checkLabel (state + " caption " + juce::String (index), *mixer.getCaption (index));

        for (auto* caption : panelCaptions())
            checkLabel (state + " panel caption", *caption);

        for (auto* command : { &commandButtons().saveButton, &commandButtons().loadButton, &commandButtons().sendButton,
                               &commandButtons().firmwareButton, &commandButtons().connectButton })
            checkButton (state + " command", *command);
    }

    std::set<juce::String> checked, seen;
};

TEST_F (LabelsFit, EveryLabelOfEveryModeReferenceAndPage)
{
    for (int mode = CtMode::mackie; mode <= CtMode::usrdefHui; ++mode)
    {
        for (int refs = CtRefs::midiValues; refs <= CtRefs::audition; ++refs)
        {
            // Five pages reach every page of every paged control: layers 1 to 5, both
            // knob banks, the plain jog wheel and each zoom/direction pair.
            for (int page = 0; page < 5; ++page)
            {
                model->setCurrentMode (mode);
                model->setCurrentReference (refs);
                state().page.layer = page;
                state().page.knobsFiveToEight = (page % 2) == 1;
                state().page.zoomDirection = page;
                panel->refreshFromModel();

                checkEverythingShown ("mode " + juce::String (mode) + " refs " + juce::String (refs) + " page " + juce::String (page));
            }
        }
    }

    // The walk reached the labels that were cut before.
    for (const char* text : { "CC60", "Suspend", "Compare", "Touch.1", "Alt View", "Fast FWD", "Firmware Upgrade", "Message Type" })
        EXPECT_EQ (seen.count (text), 1u) << text;
}

TEST_F (LabelsFit, CaptionTextStaysClearOfTheControlsAroundIt)
{
    std::vector<juce::Label*> captions = panelCaptions();

    for (int index = 0; index < MixerSection::numCaptions; ++index)
        captions.push_back (panel->getSurfaceSelection().getSurface().getCaption (index));

    for (auto* caption : captions)
    {
        auto& parent = *caption->getParentComponent();
        const auto text = VexaLookAndFeel::textAreaOf (*caption).toNearestInt() + caption->getPosition();

        for (auto* other : parent.getChildren())
            if (dynamic_cast<juce::Button*> (other) != nullptr || dynamic_cast<juce::ComboBox*> (other) != nullptr)
                EXPECT_FALSE (text.intersects (other->getBounds()))
                    << caption->getText() << " at " << text.toString() << " touches " << other->getBounds().toString();
    }
}

} // namespace vexa::test
