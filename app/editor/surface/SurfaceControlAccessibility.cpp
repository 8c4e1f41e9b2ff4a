/*
 * Gives each surface control a screen-reader handler that answers every query from the
 * MappableButton at the moment it is asked: the title from getControlName, the value from a
 * read-only text interface over getWhatItSends, the help from the tooltip, and the description and
 * state computed here. Pressing the control through the handler calls triggerClick, so it reaches
 * the panel's listeners just as a mouse click does. MappableButton::updateText calls
 * tellScreenReaders after each edit or rebind, so a listening reader asks again.
 */
#include "editor/surface/SurfaceControlAccessibility.h"

#include "editor/surface/ControlTooltips.h"
#include "editor/surface/MappableButton.h"
#include "editor/surface/SurfaceSlots.h"

namespace
{
    /** What the control sends, read-only: the surface shows messages, the selectors edit them. */
    class SentMessage final : public juce::AccessibilityTextValueInterface
    {
    public:
        explicit SentMessage (MappableButton& c) : control (c) {}

        bool isReadOnly() const override                          { return true; }
        juce::String getCurrentValueAsString() const override     { return control.getWhatItSends(); }
        // Ignored: the value cannot be edited from a screen reader.
        void setValueAsString (const juce::String&) override      {}

    private:
        MappableButton& control;
    };

    class SurfaceControlHandler final : public juce::AccessibilityHandler
    {
    public:
        // The press action captures the button by reference; this is sound because the button owns
        // the handler that its own createAccessibilityHandler creates.
        explicit SurfaceControlHandler (MappableButton& c)
            : juce::AccessibilityHandler (c, juce::AccessibilityRole::button,
                                          juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press,
                                                                                  [&c] { c.triggerClick(); }),
                                          Interfaces { std::make_unique<SentMessage> (c) }),
              control (c)
        {
        }

        juce::String getTitle() const override         { return control.getControlName(); }
        juce::String getDescription() const override   { return SurfaceControlAccessibility::descriptionOf (control); }
        juce::String getHelp() const override          { return control.getTooltip(); }

        // A disabled control reports only the base state, so it is never selectable. An enabled
        // control is selectable, and it is selected while its toggle state is on.
        juce::AccessibleState getCurrentState() const override
        {
            auto state = juce::AccessibilityHandler::getCurrentState();

            if (! control.isEnabled())
                return state;

            state = state.withSelectable();
            return control.getToggleState() ? state.withSelected() : state;
        }

    private:
        MappableButton& control;
    };
}

std::unique_ptr<juce::AccessibilityHandler> SurfaceControlAccessibility::createHandler (MappableButton& control)
{
    return std::make_unique<SurfaceControlHandler> (control);
}

juce::String SurfaceControlAccessibility::descriptionOf (MappableButton& control)
{
    const int id = control.getControlId();

    // The surface's own buttons: what they do, or why they take no click, as their tooltips say.
    if (! ControlIds::mapped.contains (id))
        return control.getTooltip().fromFirstOccurrenceOf ("\n", false, false);

    // The label is trimmed, so a label that is only spaces counts as empty.
    const auto label = control.getShownLabel().trim();
    auto text = label.isNotEmpty() ? "Shown as: " + label : juce::String ("Shown without a label");

    if (! control.isEnabled())
        text << "\n" << ControlTooltips::whyDisabled (id);

    return text;
}

void SurfaceControlAccessibility::tellScreenReaders (MappableButton& control)
{
    // Without a window (while the surface is being built) there is no handler to ask.
    if (control.getPeer() == nullptr)
        return;

    // When there is no handler to ask, nothing is sent.
    if (auto* handler = control.getAccessibilityHandler())
    {
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::titleChanged);
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
    }
}
