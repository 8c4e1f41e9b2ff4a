/*
 * Gives the selector its own screen-reader handler, with a combo-box role, a title from
 * getAccessibleTitle, help from the tooltip and a read-only value from getShownText. Both the
 * press action and the show-menu action open the popup. The handler and its value interface each
 * hold a reference to the box they were made for and read it each time they are asked, so nothing
 * they report is stored. Whether the list is expanded is read live from isPopupActive.
 */
#include "editor/look/TitledComboBox.h"

namespace
{
    class ShownEntry final : public juce::AccessibilityTextValueInterface
    {
    public:
        explicit ShownEntry (TitledComboBox& b) : box (b) {}

        // Choosing goes through the list, where the panel's rules decide what may be chosen.
        bool isReadOnly() const override                          { return true; }
        juce::String getCurrentValueAsString() const override     { return box.getShownText(); }
        // The value is read-only, so a reader should not set it; if one does, the text is ignored
        // and the selection stays as it was.
        void setValueAsString (const juce::String&) override      {}

    private:
        TitledComboBox& box;
    };

    class TitledComboBoxHandler final : public juce::AccessibilityHandler
    {
    public:
        explicit TitledComboBoxHandler (TitledComboBox& b)
            : juce::AccessibilityHandler (b, juce::AccessibilityRole::comboBox,
                                          juce::AccessibilityActions()
                                              .addAction (juce::AccessibilityActionType::press,    [&b] { b.showPopup(); })
                                              .addAction (juce::AccessibilityActionType::showMenu, [&b] { b.showPopup(); }),
                                          Interfaces { std::make_unique<ShownEntry> (b) }),
              box (b)
        {
        }

        juce::String getTitle() const override  { return box.getAccessibleTitle(); }
        juce::String getHelp() const override   { return box.getTooltip(); }

        juce::AccessibleState getCurrentState() const override
        {
            // Always marked expandable, then expanded or collapsed by whether the list is open at
            // the moment the reader asks.
            const auto state = juce::AccessibilityHandler::getCurrentState().withExpandable();
            return box.isPopupActive() ? state.withExpanded() : state.withCollapsed();
        }

    private:
        TitledComboBox& box;
    };
}

juce::String TitledComboBox::getAccessibleTitle() const
{
    // A caption set by readTitleFrom wins and is read on every call, so renaming the caption
    // renames the selector; without one the component's own title is used, which may be empty.
    return titleCaption != nullptr ? titleCaption->getText() : getTitle();
}

juce::String TitledComboBox::getShownText() const
{
    if (getText().isNotEmpty())
        return getText();

    // Example: with nothing chosen, a box holding three items gives the nothing-selected text, and
    // a box with no items gives the no-choices text.
    return getNumItems() == 0 ? getTextWhenNoChoicesAvailable() : getTextWhenNothingSelected();
}

std::unique_ptr<juce::AccessibilityHandler> TitledComboBox::createAccessibilityHandler()
{
    return std::make_unique<TitledComboBoxHandler> (*this);
}
