/*
 * Gives the panel a keyboard route in which Tab skips the surface's controls and the arrows move
 * by geometry. TabRound, which createTraverser returns, rebuilds its round from tabOrder on every
 * step and drops hidden and disabled controls, so it follows enabled states that change with the
 * mode. handleKey takes Space and the arrows; an arrow picks its target with neighbour, which
 * scores each mapped, enabled control with distanceAlong, and then clicks it, so selection and
 * paging happen as they do for the mouse. takePart must run for the tabOrder controls to accept
 * focus at all.
 */
#include "editor/panel/PanelKeyboard.h"

#include "editor/look/FocusRing.h"
#include "editor/panel/ContentComponent.h"
#include "editor/surface/SurfaceSlots.h"

namespace
{
    bool canTakeFocus (juce::Component* c)
    {
        return c != nullptr && c->isVisible() && c->isEnabled();
    }

    /** Tab's round: a list of the panel's controls, looked up afresh on each key, since
        the enabled state of the selectors follows the mode. */
    class TabRound final : public juce::ComponentTraverser
    {
    public:
        explicit TabRound (ContentComponent& p) : panel (p) {}

        juce::Component* getDefaultComponent (juce::Component*) override   { return step (nullptr, 1); }
        juce::Component* getNextComponent (juce::Component* current) override       { return step (current, 1); }
        juce::Component* getPreviousComponent (juce::Component* current) override   { return step (current, -1); }

        std::vector<juce::Component*> getAllComponents (juce::Component*) override
        {
            std::vector<juce::Component*> all;

            for (auto* c : PanelKeyboard::tabOrder (panel))
                if (canTakeFocus (c))
                    all.push_back (c);

            return all;
        }

    private:
        /** The next control that can take the focus, going round; from outside the round
            (the panel itself, a control of the surface) Tab starts at its first. */
        juce::Component* step (juce::Component* current, int direction)
        {
            const auto round = getAllComponents (nullptr);

            if (round.empty())
                return nullptr;

            const auto n = (int) round.size();
            const auto found = std::find (round.begin(), round.end(), current);

            // current is outside the round when the focus is on the panel itself, on a surface
            // control, or on a control that has just been hidden or disabled.
            if (found == round.end())
                return direction > 0 ? round.front() : round.back();

            const auto index = (int) std::distance (round.begin(), found);
            // Adding n keeps the left operand non-negative, since % of a negative int is negative
            // in C++: with n = 12, index 0 and direction -1 give (0 - 1 + 12) % 12 = 11, the last;
            // index 11 and +1 give 0.
            return round[(size_t) ((index + direction + n) % n)];
        }

        ContentComponent& panel;
    };

    /** How far a candidate lies in the direction, and how far off the line it is. */
    std::optional<float> distanceAlong (juce::Rectangle<float> from, juce::Rectangle<float> to, PanelKeyboard::Direction direction)
    {
        using D = PanelKeyboard::Direction;
        // Measured between centres. Going right from (0, 0), a candidate at (30, 10) has along 30
        // and across 10, which is inside the cone, and it scores 30 + 2 × 10 = 50; one at (20, 15)
        // also scores 50; one at (20, 25) is dropped, since 25 > 20. Requiring along above 1 also
        // drops a candidate level with the start.
        const auto delta = to.getCentre() - from.getCentre();
        float along = 0, across = 0;

        switch (direction)
        {
            case D::left:  along = -delta.x; across = delta.y; break;
            case D::right: along =  delta.x; across = delta.y; break;
            case D::up:    along = -delta.y; across = delta.x; break;
            case D::down:  along =  delta.y; across = delta.x; break;
        }

        // Only what lies ahead, within 45 degrees either side.
        if (along <= 1.0f || std::abs (across) > along)
            return std::nullopt;

        // Straight ahead beats nearer but to the side.
        return along + 2.0f * std::abs (across);
    }
}

juce::Array<juce::Component*> PanelKeyboard::tabOrder (ContentComponent& panel)
{
    auto& m = panel.getModelSelectors();
    auto& a = panel.getAttributeSelectors();
    auto& c = panel.getCommandButtons();

    return { &m.protocolBox, &m.modeBox, &m.referencesBox,
             &a.typeBox, &a.channelBox, &a.functionBox, &a.triggerModeBox,
             &c.firmwareButton, &c.connectButton, &c.sendButton, &c.loadButton, &c.saveButton };
}

std::unique_ptr<juce::ComponentTraverser> PanelKeyboard::createTraverser (ContentComponent& panel)
{
    return std::make_unique<TabRound> (panel);
}

MappableButton* PanelKeyboard::neighbour (MixerSection& surface, const juce::Component& from, Direction direction)
{
    // from's bounds are in its parent's coordinates, so they are mapped into the surface's
    // coordinates before any distances are measured.
    const auto origin = surface.getLocalArea (from.getParentComponent(), from.getBounds()).toFloat();
    MappableButton* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();

    for (int slot = 0; slot < MixerSection::numControls; ++slot)
    {
        auto* candidate = surface.getControl (slot);

        if (candidate == &from || ! candidate->isEnabled() || ! ControlIds::mapped.contains (candidate->getControlId()))
            continue;

        // The strict < keeps the earlier slot on a tie, so of the two candidates scoring 50 above,
        // the one in the lower slot wins.
        if (const auto distance = distanceAlong (origin, candidate->getBounds().toFloat(), direction); distance && *distance < bestDistance)
        {
            best = candidate;
            bestDistance = *distance;
        }
    }

    return best;
}

bool PanelKeyboard::handleKey (ContentComponent& panel, const juce::KeyPress& key)
{
    // Keys with a modifier are left alone, so Ctrl+S, Shift+Tab and the like reach their own
    // handlers.
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;

    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const bool inPanel = focused != nullptr && panel.isParentOf (focused);

    // Space acts only when the focus is inside the panel; there, a focused component that is
    // neither an enabled button nor an enabled combo box returns false and leaves the key to
    // others.
    if (key.isKeyCode (juce::KeyPress::spaceKey) && inPanel)
    {
        if (auto* button = dynamic_cast<juce::Button*> (focused); button != nullptr && button->isEnabled())
            button->triggerClick();
        else if (auto* box = dynamic_cast<juce::ComboBox*> (focused); box != nullptr && box->isEnabled())
            box->showPopup();
        else
            return false;

        return true;
    }

    const std::pair<int, Direction> arrows[] = {
        { juce::KeyPress::leftKey, Direction::left }, { juce::KeyPress::rightKey, Direction::right },
        { juce::KeyPress::upKey, Direction::up },     { juce::KeyPress::downKey, Direction::down },
    };

    for (const auto& [code, direction] : arrows)
    {
        if (! key.isKeyCode (code))
            continue;

        auto& surface = panel.getSurfaceSelection().getSurface();
        auto* selected = panel.getSurfaceSelection().getSelectedControl();
        auto* next = selected != nullptr ? neighbour (surface, *selected, direction)
                                         : surface.getControl (SurfaceSlots::firstChannel);

        // As a click does: the button lights, then the panel selects and pages.
        if (next != nullptr)
            next->triggerClick();

        // Returns true even when next is null: an arrow at the surface's edge is still used up and
        // does nothing.
        return true;
    }

    return false;
}

void PanelKeyboard::takePart (ContentComponent& panel)
{
    for (auto* control : tabOrder (panel))
    {
        control->setWantsKeyboardFocus (true);
        FocusRing::showOn (*control);

        if (dynamic_cast<juce::ComboBox*> (control) != nullptr)
            control->setMouseClickGrabsKeyboardFocus (false);
    }
}

