#include "editor/surface/CaptionClearance.h"

void CaptionClearance::keepTextClearOfControls (juce::Label& caption)
{
    auto* parent = caption.getParentComponent();

    if (parent == nullptr)
        return;

    constexpr int clearance = 1;
    const auto bounds = caption.getBounds();
    // Sideways the label's usual border; above and below, all the height nothing covers.
    const auto usual = juce::Label().getBorderSize();
    int top = 0, bottom = 0;

    for (auto* sibling : parent->getChildren())
    {
        const bool isControl = dynamic_cast<juce::Button*> (sibling) != nullptr || dynamic_cast<juce::ComboBox*> (sibling) != nullptr;
        const auto overlap = bounds.getIntersection (sibling->getBounds());

        if (! isControl || overlap.isEmpty())
            continue;

        // A control whose middle is above the caption's covers its top, else its bottom.
        if (sibling->getBounds().getCentreY() < bounds.getCentreY())
            top = juce::jmax (top, sibling->getBottom() - bounds.getY() + clearance);
        else
            bottom = juce::jmax (bottom, bounds.getBottom() - sibling->getY() + clearance);
    }

    caption.setBorderSize ({ top, usual.getLeft(), bottom, usual.getRight() });
}
