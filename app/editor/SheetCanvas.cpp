#include "editor/SheetCanvas.h"

void SheetCanvas::drawText (const juce::String& text, juce::Rectangle<float> box, const TextStyle& style)
{
    if (text.isEmpty())
        return;

    float size = style.size;
    float width = widthOf (text, size, style.bold);

    if (width > box.getWidth() && width > 0.0f)
    {
        size = juce::jmax (style.size * 0.5f, size * box.getWidth() / width);
        width = widthOf (text, size, style.bold);
    }

    float x = box.getX();

    if (style.justification.testFlags (juce::Justification::horizontallyCentred))
        x = box.getCentreX() - width / 2.0f;
    else if (style.justification.testFlags (juce::Justification::right))
        x = box.getRight() - width;

    // About a third of the em below the middle puts the capitals in the middle of the box.
    drawTextAt (text, { x, box.getCentreY() + size * 0.36f }, size, style.bold, style.colour);
}
