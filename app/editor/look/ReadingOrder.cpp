/*
 * Puts components in reading order and wraps such an order in a traverser. inRows sorts by
 * vertical centre, cuts the result into rows and sorts each row by x. ListedOrder calls its list
 * function on every query, so navigation always follows the current list.
 */
#include "editor/look/ReadingOrder.h"

std::vector<juce::Component*> ReadingOrder::inRows (std::vector<juce::Component*> components)
{
    const auto middle = [] (const juce::Component* c) { return c->getBounds().getCentreY(); };
    const auto left   = [] (const juce::Component* c) { return c->getX(); };

    // Sorting by middle first puts the highest-middle component at the start of each row, which
    // the row cut below relies on; x breaks ties.
    std::stable_sort (components.begin(), components.end(), [&] (auto* a, auto* b)
    {
        return std::make_pair (middle (a), left (a)) < std::make_pair (middle (b), left (b));
    });

    for (auto rowStart = components.begin(); rowStart != components.end();)
    {
        const auto first = (*rowStart)->getBounds();
        // Example: a button spanning y 10..30 (middle 20) starts a row. A fader spanning 0..50
        // (middle 25) joins it, while a button spanning 32..52 (middle 42) starts the next row,
        // since 42 >= 30.
        const auto rowEnd = std::find_if (rowStart, components.end(),
                                          [&] (auto* c) { return middle (c) >= first.getBottom(); });

        std::stable_sort (rowStart, rowEnd, [&] (auto* a, auto* b) { return left (a) < left (b); });
        rowStart = rowEnd;
    }

    return components;
}

namespace
{
    class ListedOrder final : public juce::ComponentTraverser
    {
    public:
        explicit ListedOrder (std::function<std::vector<juce::Component*>()> listToFollow)
            : list (std::move (listToFollow)) {}

        juce::Component* getDefaultComponent (juce::Component*) override
        {
            const auto all = list();
            // An empty list gives no default component.
            return all.empty() ? nullptr : all.front();
        }

        juce::Component* getNextComponent (juce::Component* current) override       { return step (current, 1); }
        juce::Component* getPreviousComponent (juce::Component* current) override   { return step (current, -1); }
        std::vector<juce::Component*> getAllComponents (juce::Component*) override  { return list(); }

    private:
        juce::Component* step (juce::Component* current, int direction) const
        {
            const auto all = list();
            const auto found = std::find (all.begin(), all.end(), current);

            // A component missing from the list gives nullptr, and so does a step past either end:
            // the order does not wrap.
            if (found == all.end())
                return nullptr;

            const auto index = std::distance (all.begin(), found) + direction;
            return index >= 0 && index < (std::ptrdiff_t) all.size() ? all[(size_t) index] : nullptr;
        }

        std::function<std::vector<juce::Component*>()> list;
    };
}

std::unique_ptr<juce::ComponentTraverser> ReadingOrder::traverserOver (std::function<std::vector<juce::Component*>()> list)
{
    return std::make_unique<ListedOrder> (std::move (list));
}
