// What a screen reader finds in the editor: the framework's accessibility handlers, which
// Windows' UI Automation reads, asked directly in a window without a display. Titles,
// values and descriptions of the surface's controls, the selectors and the buttons; the
// order a screen reader goes through the panel; the dialogs and windows around it.

#include "EditorPanelFixture.h"
#include "HeadlessWindow.h"

#include <tarvo_firmware/tarvo_firmware.h>

#include "editor/dialogs/AboutComponent.h"
#include "editor/dialogs/OutputChooser.h"
#include "editor/dialogs/UnsavedChangesQuestion.h"
#include "editor/monitorwindow/MonitorComponent.h"
#include "mapping/ControlNames.h"

namespace vexa::test
{
namespace
{
    using Action = juce::AccessibilityActionType;
    using Role = juce::AccessibilityRole;

    juce::String titleOf (juce::Component& c)
    {
        auto* handler = c.getAccessibilityHandler();
        return handler != nullptr ? handler->getTitle() : "<not accessible>";
    }

    juce::String descriptionOf (juce::Component& c)
    {
        auto* handler = c.getAccessibilityHandler();
        return handler != nullptr ? handler->getDescription() : "<not accessible>";
    }

    juce::String valueOf (juce::Component& c)
    {
        auto* handler = c.getAccessibilityHandler();
        return handler == nullptr ? "<not accessible>"
             : handler->getValueInterface() == nullptr ? "<no value>"
             : handler->getValueInterface()->getCurrentValueAsString();
    }

    Role roleOf (juce::Component& c)
    {
        auto* handler = c.getAccessibilityHandler();
        return handler != nullptr ? handler->getRole() : Role::ignored;
    }

    /** The components behind a handler's children, in the order a screen reader visits them. */
    std::vector<juce::Component*> childrenOf (juce::Component& c)
    {
        std::vector<juce::Component*> components;

        if (auto* handler = c.getAccessibilityHandler())
            for (auto* child : handler->getChildren())
                components.push_back (&child->getComponent());

        return components;
    }

    juce::String titlesOf (const std::vector<juce::Component*>& components)
    {
        juce::StringArray titles;
        for (auto* c : components)
            titles.add (titleOf (*c));
        return titles.joinIntoString (" | ");
    }

    /** Everything a screen reader can reach inside a window's content, by walking the
        components: the widgets the content made, not the framework's parts inside them
        (a selector's text field, a table's rows). Hidden ones are not reached. */
    void collectWidgets (juce::Component& parent, std::vector<juce::Component*>& widgets)
    {
        for (auto* child : parent.getChildren())
        {
            if (! child->isVisible() || ! child->isAccessible())
                continue;

            widgets.push_back (child);

            const bool framework = dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::ComboBox*> (child) != nullptr
                                   || dynamic_cast<juce::Label*> (child) != nullptr || dynamic_cast<juce::ListBox*> (child) != nullptr
                                   || dynamic_cast<juce::ProgressBar*> (child) != nullptr;

            if (! framework)
                collectWidgets (*child, widgets);
        }
    }

    /** Each widget of a window's content has a title and a description, and so has the content. */
    void expectEveryWidgetDescribed (juce::Component& content)
    {
        std::vector<juce::Component*> widgets { &content };
        collectWidgets (content, widgets);

        for (auto* widget : widgets)
        {
            SCOPED_TRACE (juce::String (typeid (*widget).name()) + " \"" + widget->getName() + "\" titled \"" + titleOf (*widget) + "\"");
            EXPECT_TRUE (titleOf (*widget).trim().isNotEmpty());
            EXPECT_TRUE (descriptionOf (*widget).trim().isNotEmpty());
        }
    }
}

/** The editor panel as a screen reader meets it, in a window. */
class ScreenReader : public EditorPanel
{
protected:
    HeadlessWindow window { *panel };

    /** The slots of the surface in the order of its rows, top to bottom, each left to right. */
    std::vector<juce::Component*> surfaceRows()
    {
        using namespace SurfaceSlots;
        const int rows[][7] = {
            { mainKnob, firstKnob, firstKnob + 1, firstKnob + 2, firstKnob + 3, -1 },
            { firstBelowKnob, firstBelowKnob + 1, firstBelowKnob + 2, firstBelowKnob + 3, -1 },
            { belowMainKnob, -1 },
            { firstLayer, firstLayer + 1, firstLayer + 2, firstLayer + 3, firstLayer + 4, -1 },
            { bank, firstChannel, firstChannel + 1, firstChannel + 2, firstChannel + 3, firstRightColumn, -1 },
            { transport[0], firstChannel + 4, firstChannel + 5, firstChannel + 6, firstChannel + 7, firstRightColumn + 1, -1 },
            // The fader reaches into the row beside it, and so does the fader touch.
            { transport[1], fader, transport[4], transport[7], transport[9], transport[11], firstRightColumn + 2 },
            { transport[2], faderTouch, transport[5], transport[8], transport[10], transport[12], firstRightColumn + 3 },
            { transport[3], record, zoomDirection[0], zoomDirection[1], firstRightColumn + 4, -1 },
            { lock, master, zoomDirection[2], leftJog, rightJog, zoomDirection[3], firstRightColumn + 5 },
            { belowJog, -1 },
        };

        std::vector<juce::Component*> order;
        for (const auto& row : rows)
            for (int s : row)
            {
                if (s < 0)
                    break;
                order.push_back (&slot (s));
            }

        return order;
    }

    juce::AccessibleState stateOf (int slotIndex)
    {
        return slot (slotIndex).getAccessibilityHandler()->getCurrentState();
    }
};

TEST_F (ScreenReader, GoesThroughThePanelRowByRowWhileTabKeepsItsRound)
{
    std::vector<juce::Component*> parts { &panel->getLogos().getAboutHotspot(), &panel->getLogos().getMonitorHotspot(), &panel->getSurfaceSelection().getSurface(),
                                          &modelSelectors().protocolBox, &modelSelectors().modeBox,
                                          &attributeSelectors().typeBox, &attributeSelectors().channelBox, &attributeSelectors().functionBox,
                                          &commandButtons().firmwareButton, &commandButtons().connectButton, &commandButtons().sendButton,
                                          &commandButtons().loadButton, &commandButtons().saveButton };
    EXPECT_EQ (childrenOf (*panel), parts);
    EXPECT_EQ (titlesOf (parts), "About This Vexa | Device monitor | Control surface | Control Protocol | Control Mode | "
                                 "Message Type | Channel | Message Number | "
                                 "Firmware Upgrade | Connect | Send Data | Load File | Save File");
    EXPECT_EQ (roleOf (*panel), Role::group);
    EXPECT_EQ (roleOf (panel->getSurfaceSelection().getSurface()), Role::group);

    // The test mode's selector and the name of the map's file join in where they show.
    EXPECT_FALSE (press ('T'));
    dialogs.chooseFile (folder.file ("live"), "Save Mapping");
    click (commandButtons().saveButton);
    parts.insert (parts.begin() + 5, &userWork().getFileLabel());
    parts.insert (parts.begin() + 9, &attributeSelectors().triggerModeBox);
    EXPECT_EQ (childrenOf (*panel), parts);
    EXPECT_EQ (titleOf (userWork().getFileLabel()), "File: live.vexa");
    EXPECT_EQ (descriptionOf (userWork().getFileLabel()), folder.file ("live.vexa").getFullPathName());
    EXPECT_EQ (titleOf (attributeSelectors().triggerModeBox), "Trigger Mode");

    // Every control of the surface, disabled ones too, row by row, inside the surface's group.
    const auto rows = surfaceRows();
    ASSERT_EQ (rows.size(), (size_t) MixerSection::numControls);
    EXPECT_EQ (childrenOf (panel->getSurfaceSelection().getSurface()), rows);

    auto* surfaceHandler = panel->getSurfaceSelection().getSurface().getAccessibilityHandler();
    ASSERT_NE (surfaceHandler, nullptr);
    EXPECT_EQ (surfaceHandler->getParent(), panel->getAccessibilityHandler());

    for (auto* control : rows)
        EXPECT_EQ (control->getAccessibilityHandler()->getParent(), surfaceHandler) << titleOf (*control);

    // Stepping on and back goes the same way, from the first to the last and no further.
    const auto traverser = panel->getSurfaceSelection().getSurface().createFocusTraverser();
    EXPECT_EQ (traverser->getDefaultComponent (&panel->getSurfaceSelection().getSurface()), rows.front());
    EXPECT_EQ (traverser->getPreviousComponent (rows.front()), nullptr);
    EXPECT_EQ (traverser->getNextComponent (rows.back()), nullptr);

    for (size_t i = 0; i + 1 < rows.size(); ++i)
    {
        EXPECT_EQ (traverser->getNextComponent (rows[i]), rows[i + 1]);
        EXPECT_EQ (traverser->getPreviousComponent (rows[i + 1]), rows[i]);
    }

    // Tab still goes round the selectors and command buttons only.
    for (auto* stop : panel->createKeyboardFocusTraverser()->getAllComponents (panel.get()))
        EXPECT_EQ (stop->getParentComponent(), panel.get()) << titleOf (*stop);
}

TEST_F (ScreenReader, EverySurfaceControlSaysWhichItIsWhatItSendsAndHowItIsShown)
{
    for (CtMode mode : { CtMode::mackie, CtMode::logic, CtMode::proTools, CtMode::usrdefMcp, CtMode::usrdefHui })
    {
        chooseMode (mode);
        SCOPED_TRACE (mode.getName());
        std::set<juce::String> titles;

        for (int s = 0; s < MixerSection::numControls; ++s)
        {
            auto& control = slot (s);
            const int id = control.getControlId();
            const auto title = titleOf (control);
            SCOPED_TRACE ("slot " + juce::String (s) + " \"" + title + "\"");

            EXPECT_EQ (roleOf (control), Role::button);
            EXPECT_TRUE (control.getAccessibilityHandler()->getActions().contains (Action::press));
            EXPECT_TRUE (titles.insert (title).second) << "two controls read alike";
            EXPECT_TRUE (descriptionOf (control).isNotEmpty());
            EXPECT_TRUE (control.getAccessibilityHandler()->getValueInterface()->isReadOnly());
            EXPECT_EQ (control.getAccessibilityHandler()->getHelp(), control.getTooltip());

            // The tooltip and the screen reader name the control alike.
            const auto tooltip = control.getTooltip();
            EXPECT_EQ (tooltip.upToFirstOccurrenceOf ("\n", false, false), title);

            if (ControlIds::mapped.contains (id))
            {
                EXPECT_TRUE (title.startsWith (ControlNames::nameOf (id)));
                EXPECT_EQ (valueOf (control).startsWith ("HUI function "), mode.isHui());
                EXPECT_EQ (tooltip.fromFirstOccurrenceOf ("\n", false, false).upToFirstOccurrenceOf ("\n", false, false),
                           valueOf (control));

                const auto shown = (control.getLabel() != nullptr ? control.getLabel()->getText() : control.getButtonText()).trim();
                EXPECT_TRUE (descriptionOf (control).startsWith (shown.isNotEmpty() ? "Shown as: " + shown : "Shown without a label"));
            }
            else
            {
                EXPECT_EQ (valueOf (control), "Sends nothing");
            }
        }
    }

    // A few as a person hears them.
    chooseMode (CtMode::mackie);
    EXPECT_EQ (titleOf (slot (faderSlot)), ControlNames::nameOf (ControlIds::fader));
    EXPECT_EQ (valueOf (slot (faderSlot)), "Pitch bend, channel 1");
    EXPECT_EQ (descriptionOf (slot (faderSlot)), "Shown as: PB.1");
    EXPECT_EQ (valueOf (slot (channel1Slot)), "Note 50 (D3), channel 1");
    EXPECT_EQ (titleOf (slot (leftJogSlot)), ControlNames::nameOf (ControlIds::jogWheel) + ", left half");
    EXPECT_EQ (titleOf (slot (layer1Slot + 1)), "Layer button 2");
    EXPECT_EQ (descriptionOf (slot (layer1Slot + 1)), "Shows the eight channel buttons of layer 2");

    // Disabled ones say why; they can be reached, not selected.
    const int leftColumn = SurfaceSlots::transport[0];
    ASSERT_FALSE (slot (leftColumn).isEnabled());
    EXPECT_TRUE (descriptionOf (slot (leftColumn)).endsWith ("\nNot editable here: this button moves the DAW's channels "
                                                             "and banks, and keeps its factory message in every mode"));
    EXPECT_FALSE (stateOf (leftColumn).isSelectable());
    EXPECT_EQ (titleOf (slot (lockSlot)), "Lock button");
    EXPECT_EQ (descriptionOf (slot (lockSlot)), "Works on the device itself: it sends nothing that could be mapped");
    EXPECT_EQ (titleOf (slot (SurfaceSlots::master)), "Master button");

    chooseMode (CtMode::usrdefHui);
    EXPECT_EQ (valueOf (slot (channel1Slot + 1)), "HUI function Mix, zone 0x09, port 0x40");
}

TEST_F (ScreenReader, WhatAControlSaysFollowsEditsModesAndPagesAtOnce)
{
    // The handlers are asked again after each change, as a screen reader does: the same
    // handler, never rebuilt, says the new texts.
    chooseMode (CtMode::usrdefMcp);
    auto& fifth = slot (channel1Slot + 4);
    auto* handler = fifth.getAccessibilityHandler();
    clickSlot (channel1Slot + 4);
    ASSERT_EQ (selectedId(), 5);
    EXPECT_EQ (valueOf (fifth), "Note 51 (D#3), channel 1");

    choose (attributeSelectors().typeBox, 2);   // CC
    choose (attributeSelectors().channelBox, 5);
    chooseIndex (attributeSelectors().functionBox, 20);
    EXPECT_EQ (fifth.getAccessibilityHandler(), handler);
    EXPECT_EQ (valueOf (fifth), "Control change 20, channel 5");
    EXPECT_EQ (descriptionOf (fifth), "Shown as: CC20");

    for (int step = 0; step < 3; ++step)
        userWork().undo();
    EXPECT_EQ (valueOf (fifth), "Note 51 (D#3), channel 1");
    EXPECT_EQ (descriptionOf (fifth), "Shown as: " + fifth.getButtonText());

    // Another mode: the same control sends a HUI function.
    chooseMode (CtMode::usrdefHui);
    EXPECT_TRUE (valueOf (slot (faderSlot)).startsWith ("HUI function "));
    EXPECT_EQ (titleOf (attributeSelectors().typeBox), "Value1");
    EXPECT_EQ (titleOf (attributeSelectors().channelBox), "Value2");

    // Pages: a layer, the knob bank, a zoom/direction pair on the jog wheel's halves.
    chooseMode (CtMode::mackie);
    clickSlot (layer1Slot + 1);
    EXPECT_EQ (titleOf (slot (channel1Slot)), ControlNames::nameOf (ControlIds::channelButton (1, 0)));
    EXPECT_TRUE (stateOf (layer1Slot + 1).isSelected());
    EXPECT_FALSE (stateOf (layer1Slot).isSelected());

    clickSlot (bankSlot);
    EXPECT_EQ (titleOf (slot (knob1Slot)), ControlNames::nameOf (ControlIds::knobsBank2.first));
    EXPECT_EQ (titleOf (slot (below1Slot)), ControlNames::nameOf (ControlIds::belowKnobsBank2.first));

    clickSlot (zoom1Slot);
    EXPECT_EQ (titleOf (slot (leftJogSlot)), ControlNames::nameOf (ControlIds::jogPairOf12.first));
    EXPECT_EQ (titleOf (slot (rightJogSlot)), ControlNames::nameOf (ControlIds::jogPairOf12.last));
    EXPECT_TRUE (slot (rightJogSlot).getTooltip().startsWith (ControlNames::nameOf (ControlIds::jogPairOf12.last) + "\n"))
        << "the pair's name says its half once";
    clickSlot (zoom1Slot);
    EXPECT_EQ (titleOf (slot (rightJogSlot)), ControlNames::nameOf (ControlIds::jogWheel) + ", right half");
}

TEST_F (ScreenReader, APressSelectsAControlAndTheFocusFollowsTheArrowKeys)
{
    auto& fader = slot (faderSlot);
    fader.getAccessibilityHandler()->getActions().invoke (Action::press);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return selectedId() == ControlIds::fader; }, 3000));

    EXPECT_TRUE (stateOf (faderSlot).isSelected());
    EXPECT_FALSE (stateOf (touchSlot).isSelected());
    EXPECT_TRUE (fader.hasKeyboardFocus (false));
    EXPECT_TRUE (fader.getAccessibilityHandler()->hasFocus (false));

    // The arrow keys move the selection; the keyboard focus, and the screen reader's, come along.
    EXPECT_TRUE (press (juce::KeyPress::downKey));
    ASSERT_TRUE (runMessageLoopUntil ([&] { return selectedId() == ControlIds::faderTouch; }, 3000));
    EXPECT_TRUE (slot (touchSlot).getAccessibilityHandler()->hasFocus (false));
    EXPECT_FALSE (fader.getAccessibilityHandler()->hasFocus (false));
    EXPECT_EQ (panel->getAccessibilityHandler()->getChildFocus(), slot (touchSlot).getAccessibilityHandler());

    // The logos take a press as a click on them: the maker's logo opens the about box.
    dialogs.acceptLaunch ("About This Vexa");
    EXPECT_EQ (roleOf (panel->getLogos().getAboutHotspot()), Role::button);
    panel->getLogos().getAboutHotspot().getAccessibilityHandler()->getActions().invoke (Action::press);
    ASSERT_EQ (dialogs.launched().size(), 1u);
    EXPECT_NE (dynamic_cast<AboutComponent*> (dialogs.launched()[0].get()), nullptr);

    // and they leave the mouse to the panel, which shows its hint over the logo.
    EXPECT_EQ (panel->getComponentAt (panel->getLogos().makerLogoArea().getCentre()), panel.get());
    EXPECT_EQ (panel->getComponentAt (panel->getLogos().productLogoArea().getCentre()), panel.get());
}

TEST_F (ScreenReader, SelectorsAreTitledByTheirCaptionsAndSayWhatTheyShowAndWhyTheyAreDisabled)
{
    EXPECT_EQ (roleOf (modelSelectors().modeBox), Role::comboBox);
    EXPECT_EQ (titleOf (modelSelectors().modeBox), "Control Mode");
    EXPECT_EQ (valueOf (modelSelectors().modeBox), "1) Mackie");
    EXPECT_EQ (valueOf (attributeSelectors().functionBox), "(please select a control)");
    EXPECT_EQ (descriptionOf (modelSelectors().modeBox), "Control mode whose map is shown, edited and sent");

    // A fixed map: the attribute selectors are disabled and say why.
    clickSlot (channel1Slot);
    ASSERT_FALSE (attributeSelectors().functionBox.isEnabled());
    EXPECT_EQ (titleOf (attributeSelectors().functionBox), "Message Number");
    EXPECT_TRUE (valueOf (attributeSelectors().functionBox).startsWith ("50)"));
    EXPECT_TRUE (descriptionOf (attributeSelectors().functionBox).contains ("choose \"User Define\" to edit a map"));

    chooseMode (CtMode::usrdefMcp);
    EXPECT_EQ (descriptionOf (attributeSelectors().functionBox), "Message number or function of the selected control");

    for (auto* button : { &commandButtons().saveButton, &commandButtons().loadButton, &commandButtons().sendButton,
                          &commandButtons().firmwareButton, &commandButtons().connectButton })
    {
        EXPECT_EQ (titleOf (*button), button->getButtonText());
        EXPECT_EQ (descriptionOf (*button), button->getTooltip());
        EXPECT_EQ (roleOf (*button), Role::button);
    }

    EXPECT_TRUE (descriptionOf (commandButtons().saveButton).contains ("(Ctrl+S)"));
    EXPECT_TRUE (descriptionOf (*panel).contains ("The arrow keys move the selection"));
    expectEveryWidgetDescribed (*panel);
}

TEST_F (ScreenReader, DialogsAndWindowsDescribeEveryPart)
{
    {
        AboutComponent about;
        HeadlessWindow aboutWindow { about };
        expectEveryWidgetDescribed (about);
    }

    {
        UnsavedChangesQuestion question ("User Define MCP", UnsavedChangesQuestion::beforeQuitting);
        HeadlessWindow questionWindow { question };
        expectEveryWidgetDescribed (question);

        // What the screen reader says as the question takes the focus on opening.
        EXPECT_EQ (titleOf (question), UnsavedChangesQuestion::title);
        EXPECT_EQ (descriptionOf (question), question.getText());
        EXPECT_TRUE (descriptionOf (question.getDiscardButton()).endsWith ("(D)"));
    }

    {
        OutputChooser chooser (devicePort);
        HeadlessWindow chooserWindow { chooser };
        expectEveryWidgetDescribed (chooser);
        EXPECT_EQ (titleOf (chooser.getDeviceList()), "MIDI output");
        EXPECT_EQ (valueOf (chooser.getDeviceList()), devicePort);
    }

    {
        // The monitor's lines read as they show, not as "Row 1".
        connectDevice();
        panel->getDeviceMonitor().followChosenOutput();
        sendWithKey();
        MonitorComponent monitorView (panel->getDeviceMonitor());
        HeadlessWindow monitorWindow { monitorView };
        monitorView.refresh();
        expectEveryWidgetDescribed (monitorView);

        const auto lines = monitorView.visibleLines();
        ASSERT_FALSE (lines.isEmpty());
        auto* firstRow = monitorView.getList().getComponentForRowNumber (0);
        ASSERT_NE (firstRow, nullptr);
        EXPECT_EQ (titleOf (*firstRow), lines[0].trim());
        EXPECT_EQ (titleOf (monitorView.getFilterBox()), "Direction filter");
        EXPECT_EQ (valueOf (monitorView.getFilterBox()), "In and out");
    }
}

TEST_F (ScreenReader, TheWizardAndItsChoosersDescribeEveryPartAndEachStepButtonSaysItsStep)
{
    tarvo::UpgraderFlags flags;

    {
        tarvo::FirmwareUpgradeComponent wizard (flags, tarvo::Product::dorrenZuza, true);
        HeadlessWindow wizardWindow { wizard };
        expectEveryWidgetDescribed (wizard);

        EXPECT_EQ (titleOf (wizard.getStepButton (0)), "Connect");
        EXPECT_EQ (descriptionOf (wizard.getStepButton (0)), "Step 1: " + wizard.getDescriptionLabel (0).getText());
        EXPECT_FALSE (wizard.getStepButton (4).isEnabled());
        EXPECT_EQ (descriptionOf (wizard.getStepButton (4)), "Step 5: " + wizard.getDescriptionLabel (4).getText());
    }

    {
        // The choosers its steps open: the unit's port, and the firmware version.
        ports.addOutput ("Tarvo firmware upgrade 1.3");
        tarvo::UpgradePortChooser portChooser (flags, tarvo::Product::dorrenZuza, "Tarvo firmware upgrade");
        HeadlessWindow portWindow { portChooser };
        expectEveryWidgetDescribed (portChooser);
        EXPECT_EQ (titleOf (portChooser), "Choose Your Tarvo Device");
        EXPECT_TRUE (valueOf (portChooser.getDeviceList()).startsWith ("Tarvo firmware upgrade"));   // the unit's, chosen already

        juce::ValueTree firmwares ("firmwares");
        firmwares.appendChild (juce::ValueTree ("firmware", { { "name", "Dorren Zave" }, { "version", "2.1" }, { "fw", "zave.bin" } }),
                               nullptr);
        tarvo::FirmwareSelectComponent versionChooser (firmwares);
        HeadlessWindow versionWindow { versionChooser };
        expectEveryWidgetDescribed (versionChooser);
        EXPECT_EQ (titleOf (versionChooser), "Firmware Version");
        EXPECT_EQ (valueOf (versionChooser.getComboBox()), "Dorren Zave V2.1");
    }
}

} // namespace vexa::test
