#include "EditorPanelFixture.h"
#include "editor/look/FocusRing.h"
#include "editor/panel/PanelKeyboard.h"

namespace vexa::test
{

using Keyboard = EditorPanel;

TEST_F (Keyboard, TabGoesRoundTheEnabledSelectorsAndCommandButtons)
{
    const auto roundFrom = [this] (juce::Component* start, bool forward)
    {
        auto traverser = panel->createKeyboardFocusTraverser();
        juce::StringArray visited;
        auto* current = start;

        for (int i = 0; i < 12; ++i)
        {
            current = forward ? traverser->getNextComponent (current) : traverser->getPreviousComponent (current);
            visited.add (current == nullptr ? "-" : current->getTitle().isNotEmpty() ? current->getTitle()
                         : dynamic_cast<juce::Button*> (current) != nullptr ? static_cast<juce::Button*> (current)->getButtonText()
                         : static_cast<juce::ComboBox*> (current)->getText().upToFirstOccurrenceOf (")", true, false));
        }

        return visited.joinIntoString (" | ");
    };

    // Mackie, with a control selected: only the mode selector of the selectors is enabled.
    clickSlot (channel1Slot);
    EXPECT_EQ (roundFrom (panel.get(), true),
               "1) | Firmware Upgrade | Connect | Send Data | Load File | Save File | 1) | Firmware Upgrade | Connect | Send Data | Load File | Save File");
    EXPECT_EQ (roundFrom (panel.get(), false).upToFirstOccurrenceOf (" | Firmware", false, false),
               "Save File | Load File | Send Data | Connect");

    // User Define MCP with a control selected: the protocol and the attribute selectors join in.
    chooseMode (CtMode::usrdefMcp);
    clickSlot (channel1Slot);
    auto traverser = panel->createKeyboardFocusTraverser();
    const std::vector<juce::Component*> expected { &modelSelectors().protocolBox, &modelSelectors().modeBox, &attributeSelectors().typeBox,
                                                   &attributeSelectors().channelBox, &attributeSelectors().functionBox, &commandButtons().firmwareButton,
                                                   &commandButtons().connectButton, &commandButtons().sendButton,
                                                   &commandButtons().loadButton, &commandButtons().saveButton };
    EXPECT_EQ (traverser->getAllComponents (panel.get()), expected);

    for (auto* control : expected)
    {
        EXPECT_TRUE (control->getWantsKeyboardFocus());
        EXPECT_TRUE (FocusRing::isShownOn (*control));
    }
}

TEST_F (Keyboard, ArrowsMoveTheSelectionToTheNeighbouringControl)
{
    const auto press = [this] (int keyCode, int expectedId)
    {
        EXPECT_TRUE (panel->keyPressed (juce::KeyPress (keyCode)));
        runMessageLoopUntil ([&] { return selectedId() == expectedId; }, 3000);
        EXPECT_EQ (selectedId(), expectedId) << "after key " << keyCode;
    };

    using K = juce::KeyPress;
    press (K::rightKey, 1);    // nothing selected: the first channel button
    press (K::rightKey, 2);
    press (K::downKey, 6);     // the row below
    press (K::leftKey, 5);
    press (K::upKey, 1);
    press (K::leftKey, ControlIds::fader);   // the bank and layer buttons send nothing: skipped

    // The design's keys are still the panel's, and still never reported as consumed:
    // T switches the test mode on and off again.
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress ('T')));
    EXPECT_TRUE (attributeSelectors().triggerModeBox.isVisible());
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress ('T')));
}

} // namespace vexa::test
