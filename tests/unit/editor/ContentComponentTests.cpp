/*
 * Drives the editor panel through the EditorPanel fixture and checks what a user sees and what the
 * model records. It covers the opening state, the layout rectangles, painted pixels, the about
 * box, the mode and protocol selectors, keys, and the Send, Connect, Save, Load and Firmware
 * buttons. The fixture supplies the panel, its model, a dialogs double that records every dialog
 * shown and answers it as told beforehand, MIDI ports, a decoder and a folder for files. Each
 * answer is set up before the click or key that opens its dialog. Panel state is read back through
 * modelSelectors(), attributeSelectors() and commandButtons().
 */
#include <tarvo_firmware/tarvo_firmware.h>

#include "../wizard/WizardFixture.h"
#include "editor/dialogs/AboutComponent.h"
#include "editor/dialogs/OutputChooser.h"
#include "EditorPanelFixture.h"
#include "Rendering.h"

// Texts, positions and colours below are the editor's own, written out by hand.

using vexa::test::EditorPanel;
using vexa::test::ShownDialog;

namespace
{
    // Builds a mouse event at a point in the component's own coordinates, so the tests can call
    // the panel's mouse handlers directly without a real pointer. It uses the main mouse source,
    // default pressure and no modifiers. The same position serves as the mouse-down position, and
    // the time is now with a click count of one and no drag.
    juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, {},
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &component, &component, now, position, now, 1, false);
    }

    // Holds the expected texts of the type, channel and function captions for one mode.
    struct Captions { const char* type; const char* chan; const char* func; };
}

//==============================================================================
TEST_F (EditorPanel, StartsOnTheMackieMapWithNothingSelected)
{
    // The panel's fixed size, which the rendering test below also relies on.
    EXPECT_EQ (panel->getWidth(), 701);
    EXPECT_EQ (panel->getHeight(), 676);
    // A fresh model starts in CtMode::mackie with no control selected: selectedControlId 0 means
    // none, and selected() then returns null.
    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::mackie);
    EXPECT_EQ (state().selectedControlId, 0);
    EXPECT_EQ (selected(), nullptr);

    // The tooltip window floats on the desktop: it is no child of the panel.
    for (auto* child : panel->getChildren())
        EXPECT_EQ (dynamic_cast<juce::TooltipWindow*> (child), nullptr);

    EXPECT_EQ (modelSelectors().protocolCaption.getText(), "Control Protocol");
    EXPECT_EQ (modelSelectors().modeCaption.getText(), "Control Mode");
    // Combo texts carry a 1-based item prefix. The protocol box is disabled because a fixed mode
    // decides its protocol, as the mode table further down shows.
    EXPECT_EQ (modelSelectors().protocolBox.getText(), "1) MCP");
    EXPECT_EQ (modelSelectors().modeBox.getText(), "1) Mackie");
    EXPECT_FALSE (modelSelectors().protocolBox.isEnabled());

    // Nothing to choose until a control is selected.
    EXPECT_EQ (attributeSelectors().functionBox.getNumItems(), 0);
    // An empty function box shows this text in place of items.
    EXPECT_EQ (attributeSelectors().functionBox.getTextWhenNoChoicesAvailable(), "(please select a control)");

    // A click on a selector leaves the keyboard focus where it was, so the panel's keys
    // keep working; only Tab hands it to them.
    for (auto* box : { &attributeSelectors().functionBox, &attributeSelectors().channelBox, &attributeSelectors().typeBox, &attributeSelectors().triggerModeBox })
        EXPECT_FALSE (box->getMouseClickGrabsKeyboardFocus());

    // The direction box takes no keyboard focus at all, not just on a click.
    EXPECT_FALSE (attributeSelectors().directionBox.getWantsKeyboardFocus());

    // The trigger-mode box knows its caption, so both are shown and hidden together by the T key.
    // The function box has no such link.
    EXPECT_EQ (attributeSelectors().triggerModeBox.caption, &attributeSelectors().triggerModeCaption);
    EXPECT_EQ (attributeSelectors().functionBox.caption, nullptr);

    // Every visible caption is black and centred.
    for (auto* label : { &modelSelectors().protocolCaption, &modelSelectors().modeCaption, &attributeSelectors().functionCaption,
                         &attributeSelectors().typeCaption, &attributeSelectors().channelCaption, &attributeSelectors().triggerModeCaption })
    {
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::black);
        EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
    }

    // Hidden for good: the reference selector and the direction selector.
    for (auto* hidden : std::initializer_list<juce::Component*> {
             &modelSelectors().referencesBox, &modelSelectors().referencesCaption, &attributeSelectors().directionBox, &attributeSelectors().directionCaption,
             &attributeSelectors().triggerModeBox, &attributeSelectors().triggerModeCaption })
        EXPECT_FALSE (hidden->isVisible());

    // The hidden captions still carry their texts.
    EXPECT_EQ (modelSelectors().referencesCaption.getText(), "MCP References");
    EXPECT_EQ (attributeSelectors().directionCaption.getText(), "Direction");
    EXPECT_EQ (attributeSelectors().triggerModeCaption.getText(), "Trigger Mode");

    // Pairs each command button with its label; all five must be visible at the start.
    const std::pair<CommandButton*, const char*> commands[] = {
        { &commandButtons().saveButton, "Save File" }, { &commandButtons().loadButton, "Load File" },
        { &commandButtons().sendButton, "Send Data" }, { &commandButtons().firmwareButton, "Firmware Upgrade" },
        { &commandButtons().connectButton, "Connect" },
    };

    // Names the component and its expected rectangle in any failure.
    for (auto& [button, text] : commands)
    {
        EXPECT_EQ (button->getButtonText(), text);
        EXPECT_TRUE (button->isVisible());
    }
}

// Pins every selector, caption and button to its rectangle, so a changed layout constant fails
// here with the component's name.
TEST_F (EditorPanel, LaysOutSelectorsCaptionsButtonsAndSurface)
{
    // Captions sit 18 pixels above their boxes (563 against 581, 598 against 616) and take the
    // same widths. Columns start at 50, 168, 316 and 524, each 8 pixels past the previous one's
    // end: 50+110+8=168 and 168+140+8=316. The surface starts at y 64 and is 901 wide, past the
    // panel's 701. The direction pair has empty bounds because it is never laid out.
    const std::pair<juce::Component*, juce::Rectangle<int>> expected[] = {
        { &modelSelectors().protocolBox,         { 50, 581, 110, 22 } },
        { &modelSelectors().modeBox,         { 168, 581, 140, 22 } },
        { &modelSelectors().referencesBox,         { 316, 581, 200, 22 } },
        { &attributeSelectors().typeBox,         { 50, 616, 110, 22 } },
        { &attributeSelectors().channelBox,         { 168, 616, 140, 22 } },
        { &attributeSelectors().functionBox,         { 316, 616, 200, 22 } },
        { &attributeSelectors().triggerModeBox,  { 524, 616, 110, 22 } },
        { &modelSelectors().protocolCaption,       { 50, 563, 110, 22 } },
        { &modelSelectors().modeCaption,       { 168, 563, 140, 22 } },
        { &modelSelectors().referencesCaption,       { 316, 563, 200, 22 } },
        { &attributeSelectors().typeCaption,       { 50, 598, 110, 22 } },
        { &attributeSelectors().channelCaption,       { 168, 598, 140, 22 } },
        { &attributeSelectors().functionCaption,       { 316, 598, 200, 22 } },
        { &attributeSelectors().triggerModeCaption,{ 524, 598, 110, 22 } },
        { &commandButtons().firmwareButton,  { 36, 646, 94, 23 } },
        { &commandButtons().connectButton,   { 250, 646, 94, 23 } },
        { &commandButtons().sendButton,      { 356, 646, 94, 23 } },
        { &commandButtons().loadButton,      { 462, 646, 94, 23 } },
        { &commandButtons().saveButton,      { 568, 646, 94, 23 } },
        { &panel->getSurfaceSelection().getSurface(),           { 0, 64, 901, 500 } },
        { &attributeSelectors().directionBox,    {} },
        { &attributeSelectors().directionCaption,  {} },
    };

    for (const auto& [component, bounds] : expected)
        EXPECT_EQ (component->getBounds(), bounds) << component->getName() << " " << bounds.toString();

    // The maker area spans x 34 to 112 and y 24 to 49; the hover tests below use these edges.
    EXPECT_EQ (panel->getLogos().productLogoArea(), juce::Rectangle<int> (165, 29, 430, 40));
    EXPECT_EQ (panel->getLogos().makerLogoArea(), juce::Rectangle<int> (34, 24, 78, 25));
}

// Renders the panel to an image, samples known pixels, then checks that the about hint appears and
// goes with the pointer.
TEST_F (EditorPanel, PaintsFrameTrackLogosAndTheAboutHint)
{
    auto image = vexa::test::renderComponent (*panel);
    ASSERT_EQ (image.getWidth(), 701);
    // The PNG is written for inspection by eye; the test only checks that the file exists.
    EXPECT_TRUE (vexa::test::savePng (image, "editor.png").existsAsFile());

    EXPECT_EQ (image.getPixelAt (4, 4), juce::Colour (0xffeeeeee));       // background
    EXPECT_EQ (image.getPixelAt (4, 600), juce::Colour (0xffeeeeee));
    EXPECT_EQ (image.getPixelAt (20, 150), juce::Colour (0xffc8c8c8));    // the device's body
    EXPECT_EQ (image.getPixelAt (161, 300), juce::Colours::darkgrey);     // fader track above the fader
    EXPECT_EQ (image.getPixelAt (161, 500), juce::Colours::darkgrey);     // and below the touch control

    // Both logos are drawn where their areas say: not the body's colour all over.
    const auto painted = [&image] (juce::Rectangle<int> area)
    {
        // Counts the pixels in the area that differ from the body colour, so a logo that draws
        // nothing gives zero.
        int differing = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                differing += image.getPixelAt (x, y) != juce::Colour (0xffc8c8c8) ? 1 : 0;
        return differing;
    };

    // More than half of the 78 by 25 maker area, that is over 975 pixels, must differ from the
    // body.
    EXPECT_GT (painted (panel->getLogos().makerLogoArea()), 78 * 25 / 2);
    EXPECT_GT (painted (panel->getLogos().productLogoArea()), 100);
    // The strip from x 120 to 160 lies between the maker area's right edge at 112 and the product
    // area's left edge at 165, so it must be plain body.
    EXPECT_EQ (painted ({ 120, 20, 40, 8 }), 0);   // between the logos

    // Hovering over the maker's logo shows "About.." beside the pointer; leaving hides it.
    EXPECT_LT (image.getPixelAt (125, 53).getBrightness(), 0.8f);
    // (100, 45) lies inside the maker area, so the hint shows.
    panel->mouseMove (mouseEventAt (*panel, { 100.0f, 45.0f }));
    EXPECT_TRUE (panel->getLogos().isShowingAboutHint());
    image = vexa::test::renderComponent (*panel);
    // Pixel (125, 53) turned from dark to bright once the hint box was drawn over it.
    EXPECT_GT (image.getPixelAt (125, 53).getBrightness(), 0.9f);   // the white box at (100, 35, 51.8, 20)
    EXPECT_TRUE (vexa::test::savePng (image, "editor-about-hint.png").existsAsFile());

    // (200, 40) lies in the product logo, outside the maker area, so the hint goes.
    panel->mouseMove (mouseEventAt (*panel, { 200.0f, 40.0f }));
    EXPECT_FALSE (panel->getLogos().isShowingAboutHint());

    panel->mouseMove (mouseEventAt (*panel, { 40.0f, 30.0f }));
    EXPECT_TRUE (panel->getLogos().isShowingAboutHint());
    // Leaving the panel hides the hint whatever the position.
    panel->mouseExit (mouseEventAt (*panel, { 0.0f, 0.0f }));
    EXPECT_FALSE (panel->getLogos().isShowingAboutHint());
}

// A logo click and F1 each open a new about box, and each box gets content of its own.
TEST_F (EditorPanel, AboutBoxOpensFromTheLogoAndF1AsOftenAsAsked)
{
    // A click beside the logo does nothing.
    panel->mouseDown (mouseEventAt (*panel, { 120.0f, 40.0f }));
    // (120, 40) lies past the maker area's right edge at 112, so the click opens nothing.
    EXPECT_TRUE (dialogs.shown().empty());

    // Two launches are accepted in advance: one for the click and one for F1.
    dialogs.acceptLaunch ("About This Vexa").acceptLaunch ("About This Vexa");
    panel->mouseMove (mouseEventAt (*panel, { 50.0f, 30.0f }));
    panel->mouseDown (mouseEventAt (*panel, { 50.0f, 30.0f }));
    // Opening the box clears the hover hint.
    EXPECT_FALSE (panel->getLogos().isShowingAboutHint());
    // F1 opens the box, yet press still returns false: the key is passed on as well.
    EXPECT_FALSE (press (juce::KeyPress::F1Key));

    ASSERT_EQ (dialogs.launched().size(), 2u);   // two boxes, each owning its own content
    EXPECT_NE (dynamic_cast<AboutComponent*> (dialogs.launched()[0].get()), nullptr);
    EXPECT_NE (dialogs.launched()[0].get(), dialogs.launched()[1].get());

    for (const auto& shown : dialogs.shown())
    {
        EXPECT_EQ (shown.kind, ShownDialog::Kind::launchedAsync);
        EXPECT_EQ (shown.title, "About This Vexa");
    }
}

// Walks every mode with control 1 selected and checks captions, which selectors may be edited and
// the protocol shown.
TEST_F (EditorPanel, CaptionsAndEnabledSelectorsFollowTheMode)
{
    // Selects control 1 first, so that the function box has items in every mode.
    clickSlot (channel1Slot);

    // Only the two user-defined modes allow edits and a protocol choice. The last row returns to
    // mackie to show that going back restores the first state.
    const struct
    {
        CtMode::ID mode;
        Captions captions;
        bool editable, protocolEnabled;
        const char* protocol;
    } cases[] = {
        { CtMode::mackie,    { "Message Type", "Channel", "Message Number" }, false, false, "1) MCP" },
        { CtMode::logic,     { "Message Type", "Channel", "Function" },       false, false, "1) MCP" },
        { CtMode::proTools,  { "Value1", "Value2", "Function" },              false, false, "2) HUI" },
        { CtMode::usrdefMcp, { "Message Type", "Channel", "Message Number" }, true,  true,  "1) MCP" },
        { CtMode::usrdefHui, { "Value1", "Value2", "Function" },              true,  true,  "2) HUI" },
        { CtMode::mackie,    { "Message Type", "Channel", "Message Number" }, false, false, "1) MCP" },
    };

    for (const auto& c : cases)
    {
        // Labels any failure with the mode's name.
        SCOPED_TRACE (CtMode (c.mode).getName().toStdString());
        chooseMode (c.mode);

        EXPECT_EQ (attributeSelectors().typeCaption.getText(), c.captions.type);
        EXPECT_EQ (attributeSelectors().channelCaption.getText(), c.captions.chan);
        EXPECT_EQ (attributeSelectors().functionCaption.getText(), c.captions.func);

        EXPECT_EQ (attributeSelectors().typeBox.isEnabled(), c.editable);
        EXPECT_EQ (attributeSelectors().channelBox.isEnabled(), c.editable);
        EXPECT_EQ (attributeSelectors().functionBox.isEnabled(), c.editable);
        EXPECT_EQ (modelSelectors().protocolBox.isEnabled(), c.protocolEnabled);
        EXPECT_EQ (modelSelectors().protocolBox.getText(), c.protocol);

        // The selection survives the change; the selectors show the control in the new mode.
        EXPECT_EQ (selectedId(), 1);
        EXPECT_GT (attributeSelectors().functionBox.getNumItems(), 0);
        EXPECT_FALSE (modelSelectors().referencesBox.isVisible());
    }
}

TEST_F (EditorPanel, ProtocolSelectorSwitchesBetweenTheTwoUserMaps)
{
    chooseMode (CtMode::usrdefMcp);
    EXPECT_EQ (modelSelectors().modeBox.getText(), "4) User Define");

    // Item 2 is HUI. In user-define mode choosing it moves the model to usrdefHui and records
    // protocol 1 as both current and last user-defined.
    choose (modelSelectors().protocolBox, 2);
    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::usrdefHui);
    EXPECT_EQ (model->getCurrentProtocol(), 1);
    EXPECT_EQ (model->getLastUserDefinedProtocol(), 1);

    // Through a fixed mode and back: "User Define" remembers HUI.
    choose (modelSelectors().modeBox, 2);
    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::logic);
    EXPECT_FALSE (modelSelectors().protocolBox.isEnabled());
    // Item 4, User Define, comes back as usrdefHui because the model remembered the last user
    // protocol.
    choose (modelSelectors().modeBox, 4);
    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::usrdefHui);
    EXPECT_EQ (modelSelectors().protocolBox.getText(), "2) HUI");

    choose (modelSelectors().protocolBox, 1);
    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::usrdefMcp);
    EXPECT_EQ (modelSelectors().protocolBox.getText(), "1) MCP");
}

TEST_F (EditorPanel, ReferenceSelectorRenamesTheSelectedControl)
{
    clickSlot (channel1Slot);   // note 50
    // References are offered in the mackie mode once a control is selected.
    EXPECT_TRUE (modelSelectors().referencesBox.isEnabled());
    EXPECT_EQ (modelSelectors().referencesBox.getSelectedId(), 1);   // "MIDI Message" at start
    EXPECT_EQ (slot (channel1Slot).getButtonText(), " D(3)");

    // Item 2 changes only the label. The function box text still starts with 50, the note,
    // followed by the note name and then the new label.
    choose (modelSelectors().referencesBox, 2);   // Steinberg
    EXPECT_EQ ((int) model->getCurrentReference(), (int) CtRefs::steinberg);
    EXPECT_EQ (slot (channel1Slot).getButtonText(), "Flip");
    EXPECT_EQ (attributeSelectors().functionBox.getText(), "50)  D(3)  Flip");

    // Logic Pro names its controls itself: the reference is not offered there.
    chooseMode (CtMode::logic);
    // In the logic mode the box is disabled and shows no item (index -1).
    EXPECT_FALSE (modelSelectors().referencesBox.isEnabled());
    EXPECT_EQ (modelSelectors().referencesBox.getSelectedItemIndex(), -1);
}

//==============================================================================
TEST_F (EditorPanel, KeysActAndAreAlwaysPassedOn)
{
    // T shows the trigger-mode selector with its caption; T again hides both.
    EXPECT_FALSE (press ('T'));
    // T toggles state().testMode, and the trigger-mode box and its caption follow it in both
    // visibility and enablement.
    EXPECT_TRUE (state().testMode);
    EXPECT_TRUE (attributeSelectors().triggerModeBox.isVisible());
    EXPECT_TRUE (attributeSelectors().triggerModeBox.isEnabled());
    EXPECT_TRUE (attributeSelectors().triggerModeCaption.isVisible());

    EXPECT_FALSE (press ('t'));   // letters are letters, with or without shift
    EXPECT_FALSE (state().testMode);
    EXPECT_FALSE (attributeSelectors().triggerModeBox.isVisible());
    EXPECT_FALSE (attributeSelectors().triggerModeBox.isEnabled());
    EXPECT_FALSE (attributeSelectors().triggerModeCaption.isVisible());

    // Other keys do nothing here and travel on too (Escape ends the program in the window).
    EXPECT_FALSE (press (juce::KeyPress::escapeKey));
    EXPECT_FALSE (press ('X'));
    // None of these keys opened a dialog.
    EXPECT_TRUE (dialogs.shown().empty());
}

TEST_F (EditorPanel, SendDataReportsTheOutcomeInTheSendMappingBox)
{
    // No output chosen yet: nothing goes out, and the box says why.
    dialogs.acknowledge ("Send Mapping");
    // With no output stored, the button shows a warning and sends nothing, so the decoder counts
    // zero messages.
    click (commandButtons().sendButton);
    ASSERT_EQ (dialogs.shown().size(), 1u);
    EXPECT_EQ (dialogs.shown()[0].kind, ShownDialog::Kind::messageAsync);
    EXPECT_EQ (dialogs.shown()[0].style, tarvo::AlertStyle::warning);
    EXPECT_EQ (dialogs.shown()[0].title, "Send Mapping");
    // The design's message, and what to do about it.
    EXPECT_EQ (dialogs.shown()[0].text, "No device selected\n\nPress \"Connect\" to choose the MIDI output of your Dorren Zave.");
    EXPECT_EQ (decoder.getNumMessagesReceived(), 0);

    // A stored name that matches no port gives a different message, one naming the device.
    model->setCurrentOutputDevice ("DorrenZuza 2");
    dialogs.acknowledge ("Send Mapping");
    click (commandButtons().sendButton);
    EXPECT_EQ (dialogs.shown().back().text, "DorrenZuza 2: device does not exist");

    // After connecting through the fixture, the sent bytes are compared as hex: the start message
    // and the descriptor of control 1.
    connectDevice();
    const auto received = sendWithKey();
    EXPECT_EQ (hex (received.start.bytes), "F0 1D 03 01 33 00 01 7F F7");
    EXPECT_EQ (hex (received.descriptorOf (1)), "09 90 32 7F 00 00");
}

TEST_F (EditorPanel, ConnectStoresTheChosenOutputOnlyWhenConfirmed)
{
    // Adds a second output; the chooser below lists two, with the added one at index 1.
    ports.addOutput ("Tarvo USB MIDI");

    // Cancel: the model keeps what it had.
    dialogs.driveModal ([] (juce::Component& content)
    {
        auto& chooser = dynamic_cast<OutputChooser&> (content);
        chooser.getCancelButton().triggerClick();
    }, "Select your device to connect");
    // driveModal runs its lambda on the chooser's content while the modal is up. Cancel leaves the
    // stored output empty and the dialog closed.
    click (commandButtons().connectButton);
    EXPECT_EQ (model->getCurrentOutputDevice(), "");
    EXPECT_FALSE (dialogs.shown().back().leftOpen);
    EXPECT_EQ (dialogs.shown().back().kind, ShownDialog::Kind::modal);

    // Choose the second suitable output and confirm.
    dialogs.driveModal ([] (juce::Component& content)
    {
        auto& chooser = dynamic_cast<OutputChooser&> (content);
        auto& list = chooser.getDeviceList();
        ASSERT_EQ (list.getNumItems(), 2);
        // Sends the notification synchronously, so the selection is in place before the confirm
        // click.
        list.setSelectedItemIndex (1, juce::sendNotificationSync);
        chooser.getConfirmButton().triggerClick();
    }, "Select your device to connect");
    click (commandButtons().connectButton);
    EXPECT_EQ (dialogs.shown().back().title, "Select your device to connect");
    // Result 1 marks the confirmed close, and only then is the choice stored.
    EXPECT_EQ (dialogs.shown().back().result, 1);
    EXPECT_EQ (model->getCurrentOutputDevice(), "Tarvo USB MIDI");

    // The chooser opens on the stored output.
    dialogs.driveModal ([] (juce::Component& content)
    {
        auto& chooser = dynamic_cast<OutputChooser&> (content);
        EXPECT_EQ (chooser.getDeviceList().getText(), "Tarvo USB MIDI");
        chooser.getCancelButton().triggerClick();
    });
    // The chooser preselects the stored output, and cancelling keeps it.
    click (commandButtons().connectButton);
    EXPECT_EQ (model->getCurrentOutputDevice(), "Tarvo USB MIDI");
}

TEST_F (EditorPanel, SaveAndLoadUseTheVexaChoosersAndCancelChangesNothing)
{
    const auto file = folder.file ("mapping");   // no extension: the panel adds ".vexa"

    // A save chooser closed without a file writes nothing.
    dialogs.chooseFile (std::nullopt, "Save Mapping");
    click (commandButtons().saveButton);
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 0);

    dialogs.chooseFile (file, "Save Mapping");
    click (commandButtons().saveButton);
    ASSERT_TRUE (file.withFileExtension ("vexa").existsAsFile());
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 1);

    dialogs.chooseFile (std::nullopt, "Load Mapping");
    click (commandButtons().loadButton);

    // Every chooser shown, save or open, filters on *.vexa.
    for (const auto& shown : dialogs.shown())
        EXPECT_EQ (shown.wildcard, "*.vexa");

    // Index 0 is the save closed without a file, 1 the completed save and 2 the load closed
    // without a file.
    EXPECT_EQ (dialogs.shown()[0].kind, ShownDialog::Kind::saveFile);
    EXPECT_EQ (dialogs.shown()[2].kind, ShownDialog::Kind::openFile);
    // The load that picked nothing left the mode as it was.
    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::mackie);

    // A file that is no mapping is not loaded but reported; the panel stays in line.
    const auto junk = folder.file ("junk.vexa");
    ASSERT_TRUE (junk.replaceWithText ("<notamap/>"));
    // Selects control 1 so the test can see the selection survive a failed load.
    clickSlot (channel1Slot);
    dialogs.chooseFile (junk, "Load Mapping").acknowledge ("Could not load mapping data");
    click (commandButtons().loadButton);
    // Five dialogs: the three earlier choosers, the chooser for the junk file and its error box.
    EXPECT_EQ (dialogs.shown().size(), 5u);
    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::mackie);
    EXPECT_EQ (modelSelectors().modeBox.getText(), "1) Mackie");
    // The function box still points at index 50, the entry it showed for control 1 before the
    // load.
    EXPECT_EQ (attributeSelectors().functionBox.getSelectedItemIndex(), 50);
}

TEST_F (EditorPanel, LoadingAFileOfAnotherModeSwitchesTheModeSelector)
{
    chooseMode (CtMode::logic);
    const auto file = folder.file ("logic.vexa");
    dialogs.chooseFile (file);
    click (commandButtons().saveButton);

    chooseMode (CtMode::proTools);
    dialogs.chooseFile (file);
    // Loading a file saved in the logic mode while in proTools moves the model, the mode box and
    // the captions back to logic.
    click (commandButtons().loadButton);

    EXPECT_EQ ((int) model->getCurrentMode(), (int) CtMode::logic);
    EXPECT_EQ (modelSelectors().modeBox.getText(), "2) Logic Pro");
    EXPECT_EQ (attributeSelectors().functionCaption.getText(), "Function");
    EXPECT_EQ (attributeSelectors().typeCaption.getText(), "Message Type");
}

TEST_F (EditorPanel, FirmwareUpgradeRunsTheWizardForTheDorrenZaveAfterTheHubWarning)
{

    // Declining the warning opens no wizard.
    dialogs.answer (false, "Firmware Upgrader about to start");
    // U starts the same flow as the button, and the key is still passed on.
    EXPECT_FALSE (press ('U'));
    EXPECT_EQ (dialogs.shown().size(), 1u);

    // Holds the product id the wizard reports, captured inside the modal.
    int wizardProduct = 0;
    dialogs.answer (true, "Firmware Upgrader about to start")
           .driveModal ([&wizardProduct] (juce::Component& content)
           {
               auto& wizard = dynamic_cast<tarvo::FirmwareUpgradeComponent&> (content);
               wizardProduct = wizard.getCurrentPid();
               // Closing the wizard from within ends the modal, so the click returns.
               wizard.userTriedToCloseWindow();
           }, "Firmware Upgrade");
    click (commandButtons().firmwareButton);

    EXPECT_EQ (wizardProduct, 179);
    // Three dialogs: the declined warning, the accepted OK/Cancel warning and the wizard's modal.
    ASSERT_EQ (dialogs.shown().size(), 3u);
    EXPECT_EQ (dialogs.shown()[1].kind, ShownDialog::Kind::okCancel);
    EXPECT_EQ (dialogs.shown()[2].kind, ShownDialog::Kind::modal);
    EXPECT_FALSE (dialogs.shown()[2].leftOpen);

    dialogs.answer (false, "Firmware Upgrader about to start");
    // Lowercase u reaches the same warning.
    EXPECT_FALSE (press ('u'));
}
