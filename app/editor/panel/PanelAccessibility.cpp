/*
 * Sets what a screen reader finds on the panel outside the surface's own controls. readingOrder
 * collects the panel's parts from its sub-objects, keeps those a reader should reach, and hands
 * them to ReadingOrder::inRows. describeFixedParts sets the titles and descriptions that hold in
 * every mode. describe copies the mode-dependent tooltips into descriptions, so it must run after
 * the tooltips are set and again whenever they change.
 */
#include "editor/panel/PanelAccessibility.h"

#include "editor/look/ReadingOrder.h"
#include "editor/panel/ContentComponent.h"

std::vector<juce::Component*> PanelAccessibility::readingOrder (ContentComponent& panel)
{
    auto& m = panel.getModelSelectors();
    auto& a = panel.getAttributeSelectors();
    auto& c = panel.getCommandButtons();
    auto& logos = panel.getLogos();

    const std::initializer_list<juce::Component*> parts {
        &logos.getAboutHotspot(), &logos.getMonitorHotspot(), &panel.getSurfaceSelection().getSurface(),
        &m.protocolBox, &m.modeBox, &m.referencesBox, &panel.getUserWork().getFileLabel(),
        &a.typeBox, &a.channelBox, &a.functionBox, &a.triggerModeBox, &a.directionBox,
        &c.firmwareButton, &c.connectButton, &c.sendButton, &c.loadButton, &c.saveButton,
    };

    std::vector<juce::Component*> shown;

    // isAccessible drops the file label while there is no file, since showFileOfCurrentMap makes
    // it inaccessible then; disabled parts pass, as only visibility and accessibility are tested.
    for (auto* part : parts)
        if (part->isVisible() && part->isAccessible())
            shown.push_back (part);

    return ReadingOrder::inRows (shown);
}

namespace
{
    /** The selectors and their captions. */
    std::vector<std::pair<TitledComboBox*, juce::Label*>> selectorsOf (ContentComponent& panel)
    {
        auto& m = panel.getModelSelectors();
        auto& a = panel.getAttributeSelectors();

        return { { &m.protocolBox, &m.protocolCaption },   { &m.modeBox, &m.modeCaption },
                 { &m.referencesBox, &m.referencesCaption },   { &a.typeBox, &a.typeCaption },
                 { &a.channelBox, &a.channelCaption },   { &a.functionBox, &a.functionCaption },
                 { &a.triggerModeBox, &a.triggerModeCaption }, { &a.directionBox, &a.directionCaption } };

    }
}

void PanelAccessibility::describeFixedParts (ContentComponent& panel)
{
    panel.setTitle ("Map editor");
    panel.setDescription ("Tab goes round the selectors and command buttons. The arrow keys move the selection "
                          "on the control surface, except on a selector, where they change its entry. "
                          "Keys: R resets the map, S sends it, T test mode, U firmware upgrade, M device monitor, "
                          "F1 about, Ctrl+S save, Ctrl+O load, Ctrl+Z undo, Ctrl+Y redo, Ctrl+P export sheet");

    auto& logos = panel.getLogos();
    logos.getAboutHotspot().setTitle ("About This Vexa");
    logos.getAboutHotspot().setDescription ("Shows the program's version and licence (F1)");
    logos.getMonitorHotspot().setTitle ("Device monitor");
    logos.getMonitorHotspot().setDescription ("Opens or closes the window of the messages to and from the Dorren Zave (M)");

    // The captions are read as the titles of their selectors ("Message Type", or "Value1"
    // in the HUI modes), not by themselves.
    for (auto [box, caption] : selectorsOf (panel))
    {
        // From here the caption's words reach the reader through its box, so the caption itself is
        // made inaccessible and is not read a second time.
        box->readTitleFrom (*caption);
        caption->setAccessible (false);
    }
}

void PanelAccessibility::describe (ContentComponent& panel)
{
    // Each description is a copy of the tooltip as it is now; after the mode rewrites a tooltip
    // this must run again, or the reader keeps the old text.
    for (auto [box, caption] : selectorsOf (panel))
        box->setDescription (box->getTooltip());

    auto& c = panel.getCommandButtons();

    for (auto* button : { &c.firmwareButton, &c.connectButton, &c.sendButton, &c.loadButton, &c.saveButton })
    {
        // A button's title is its visible text, so a reader says the same word a sighted user
        // sees.
        button->setTitle (button->getButtonText());
        button->setDescription (button->getTooltip());
    }
}
