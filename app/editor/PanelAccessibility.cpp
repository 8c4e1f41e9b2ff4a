/*
 * Prepares the editor panel for screen readers: the order its parts are read in, fixed titles and
 * descriptions, and descriptions copied from the current tooltips and button texts. readingOrder
 * keeps the visible, accessible parts of a fixed list and lets ReadingOrder::inRows arrange them.
 * describeFixedParts makes each selector take its title from its caption and hides the caption, so
 * only the selectors are read. describe copies the texts as they are when it runs.
 */
#include "editor/PanelAccessibility.h"

#include "editor/ContentComponent.h"
#include "editor/ReadingOrder.h"

std::vector<juce::Component*> PanelAccessibility::readingOrder (ContentComponent& panel)
{
    // The selectors appear here without their captions, which describeFixedParts makes
    // inaccessible.
    const std::initializer_list<juce::Component*> parts {
        &panel.getAboutHotspot(), &panel.getMonitorHotspot(), &panel.getMixer(),
        &panel.getPtclBox(), &panel.getModeBox(), &panel.getRefsBox(), &panel.getFileLabel(),
        &panel.getTypeBox(), &panel.getChanBox(), &panel.getFuncBox(),
        &panel.getTriggerModeBox(), &panel.getDirectionBox(),
        &panel.getFirmwareButton(), &panel.getConnectButton(), &panel.getSendButton(),
        &panel.getLoadButton(), &panel.getSaveButton(),
    };

    std::vector<juce::Component*> shown;

    // A hidden part, or one set not accessible, is left out, so the reader never lands on it.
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
        // These eight pairs are shared by describeFixedParts and describe, so both work on the
        // same selectors.
        return { { &panel.getPtclBox(), &panel.getPtclLabel() },   { &panel.getModeBox(), &panel.getModeLabel() },
                 { &panel.getRefsBox(), &panel.getRefsLabel() },   { &panel.getTypeBox(), &panel.getTypeLabel() },
                 { &panel.getChanBox(), &panel.getChanLabel() },   { &panel.getFuncBox(), &panel.getFuncLabel() },
                 { &panel.getTriggerModeBox(), &panel.getTriggerModeLabel() },
                 { &panel.getDirectionBox(), &panel.getDirectionLabel() } };
    }
}

void PanelAccessibility::describeFixedParts (ContentComponent& panel)
{
    panel.setTitle ("Map editor");
    panel.setDescription ("Tab goes round the selectors and command buttons. The arrow keys move the selection "
                          "on the control surface, except on a selector, where they change its entry. "
                          "Keys: R resets the map, S sends it, T test mode, U firmware upgrade, M device monitor, "
                          "F1 about, Ctrl+S save, Ctrl+O load, Ctrl+Z undo, Ctrl+Y redo, Ctrl+P export sheet");

    panel.getAboutHotspot().setTitle ("About This Vexa");
    panel.getAboutHotspot().setDescription ("Shows the program's version and licence (F1)");
    panel.getMonitorHotspot().setTitle ("Device monitor");
    panel.getMonitorHotspot().setDescription ("Opens or closes the window of the messages to and from the Dorren Zave (M)");

    // The captions are read as the titles of their selectors ("Message Type", or "Value1"
    // in the HUI modes), not by themselves.
    for (auto [box, caption] : selectorsOf (panel))
    {
        box->readTitleFrom (*caption);
        caption->setAccessible (false);
    }
}

void PanelAccessibility::describe (ContentComponent& panel)
{
    for (auto [box, caption] : selectorsOf (panel))
        box->setDescription (box->getTooltip());

    for (auto* button : { &panel.getFirmwareButton(), &panel.getConnectButton(), &panel.getSendButton(),
                          &panel.getLoadButton(), &panel.getSaveButton() })
    {
        // A button's title is its visible text, and its description is its tooltip.
        button->setTitle (button->getButtonText());
        button->setDescription (button->getTooltip());
    }
}
