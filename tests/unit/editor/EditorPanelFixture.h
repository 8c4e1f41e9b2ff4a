#pragma once

#include <gtest/gtest.h>

#include "editor/panel/ContentComponent.h"
#include "editor/surface/SurfaceSlots.h"
#include "mapping/MappingRules.h"
#include "ModelSupport.h"
#include "ScriptedDialogs.h"
#include "SimulatedDevice.h"
#include "SimulatedMappingDecoder.h"
#include "upload/UploadMessages.h"

namespace vexa::test
{

/** The editor panel right after start-up, driven the way a user drives it: clicks on
    its buttons, choices in its selectors (with change notification) and key presses.
    Dialogs are answered by a script; a simulated Dorren Zave listens on a virtual MIDI
    system and decodes every upload it receives. */
class EditorPanel : public ::testing::Test
{
public:
    // Slots of the surface's controls, by the names the panel uses.
    static constexpr int knob1Slot = SurfaceSlots::firstKnob, knob2Slot = knob1Slot + 1;
    static constexpr int below1Slot = SurfaceSlots::firstBelowKnob, layer1Slot = SurfaceSlots::firstLayer;
    static constexpr int bankSlot = SurfaceSlots::bank, lockSlot = SurfaceSlots::lock;
    static constexpr int faderSlot = SurfaceSlots::fader, touchSlot = SurfaceSlots::faderTouch;
    static constexpr int channel1Slot = SurfaceSlots::firstChannel;
    static constexpr int leftJogSlot = SurfaceSlots::leftJog, rightJogSlot = SurfaceSlots::rightJog;
    static constexpr int zoom1Slot = SurfaceSlots::zoomDirection[0], zoom2Slot = SurfaceSlots::zoomDirection[1];
    static constexpr int zoom3Slot = SurfaceSlots::zoomDirection[2], zoom4Slot = SurfaceSlots::zoomDirection[3];

    static constexpr const char* devicePort = "DorrenZuza";

    EditorPanel()
    {
        decoder.attachTo (device);
        panel = std::make_unique<ContentComponent> (*model);
    }

    ~EditorPanel() override
    {
        panel = nullptr;
        SimulatedMappingDecoder::detachFrom (device);
    }

    MappableButton& slot (int index)              { return *panel->getSurfaceSelection().getSurface().getControl (index); }
    MappableButton* selected()                     { return panel->getSurfaceSelection().getSelectedControl(); }
    int selectedId()                               { auto* s = selected(); return s != nullptr ? s->getControlId() : 0; }
    /** The page the panel's surface is on, its selection and test mode. */
    PanelState& state()                            { return panel->getSurfaceSelection().getState(); }

    // The panel's parts, reached as the panel's keyboard, tooltips and screen-reader
    // descriptions reach them.
    ModelSelectors& modelSelectors()               { return panel->getModelSelectors(); }
    AttributeSelectors& attributeSelectors()       { return panel->getAttributeSelectors(); }
    CommandButtons& commandButtons()               { return panel->getCommandButtons(); }
    UserWorkKeeper& userWork()                     { return panel->getUserWork(); }

    /** A click as the framework delivers it: asynchronously, and only to an enabled button. */
    void click (juce::Button& button)
    {
        struct Clicks final : juce::Button::Listener
        {
            void buttonClicked (juce::Button*) override   { ++count; }
            int count = 0;
        } clicks;

        button.addListener (&clicks);
        button.triggerClick();
        runMessageLoopUntil ([&] { return clicks.count > 0; }, button.isEnabled() ? 3000 : 50);
        button.removeListener (&clicks);
    }

    void clickSlot (int index)                     { click (slot (index)); }

    /** Picks the item with this id, telling the panel as the user's choice would. */
    static void choose (juce::ComboBox& box, int itemId)
    {
        box.setSelectedId (itemId, juce::sendNotificationSync);
    }

    /** Picks the item at this position, telling the panel. */
    static void chooseIndex (juce::ComboBox& box, int index)
    {
        box.setSelectedItemIndex (index, juce::sendNotificationSync);
    }

    /** The mode selector's entries: 1 Mackie, 2 Logic Pro, 3 Pro Tools, 4 User Define;
        the protocol selector's: 1 MCP, 2 HUI. */
    void chooseMode (CtMode mode)
    {
        if (mode.isUserDefined())
        {
            choose (panel->getModelSelectors().modeBox, 4);
            choose (panel->getModelSelectors().protocolBox, mode.getProtocol() + 1);
        }
        else
        {
            choose (panel->getModelSelectors().modeBox, mode.getIndex() + 1);
        }

        ASSERT_EQ ((int) model->getCurrentMode(), (int) mode);
    }

    /** A key as it reaches the panel; returns whether the panel consumed it. */
    bool press (int keyCode)
    {
        return panel->keyPressed (juce::KeyPress (keyCode));
    }

    static juce::StringArray itemsOf (const juce::ComboBox& box)
    {
        juce::StringArray items;
        for (int i = 0; i < box.getNumItems(); ++i)
            items.add (box.getItemText (i));
        return items;
    }

    juce::ValueTree node (int id) const            { return model->getCurrentMap().getControlById (id); }

    /** Makes the simulated device the upload's output, as the Connect dialog would. */
    void connectDevice()                           { model->setCurrentOutputDevice (devicePort); }

    /** Presses S and returns what the device took in; the "Send Mapping" box must say "Done!",
        with the information icon. */
    SimulatedMappingDecoder::Upload sendWithKey()
    {
        const auto before = decoder.getNumCompletedUploads();
        dialogs.acknowledge ("Send Mapping");
        EXPECT_FALSE (press ('S'));
        EXPECT_EQ (dialogs.shown().back().text, "Done!");
        EXPECT_EQ (dialogs.shown().back().style, tarvo::AlertStyle::information) << "a success looks like one";
        EXPECT_EQ (decoder.protocolErrors().joinIntoString ("\n"), "");
        EXPECT_EQ (decoder.getNumCompletedUploads(), before + 1);
        return decoder.lastUpload();
    }

    static juce::String hex (const SimulatedMappingDecoder::Descriptor& d)   { return hexBytes (d); }
    static juce::String hex (const std::vector<juce::uint8>& bytes)         { return hexBytes (bytes); }

    ScopedProgramFolders settingsFolder;   // the output and folder a test chooses stay with it
    FreshModel model;
    ScriptedDialogs dialogs;
    tarvo::VirtualMidiBackend ports;
    tarvo::ScopedMidiBackend useVirtualPorts { ports };
    SimulatedDevice device { ports };
    SimulatedMappingDecoder decoder;
    TemporaryFolder folder;
    std::unique_ptr<ContentComponent> panel;
};

} // namespace vexa::test
