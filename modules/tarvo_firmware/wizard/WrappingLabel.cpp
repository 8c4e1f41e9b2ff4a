/*
 * Builds one word-wrapped layout of the label's text in the look and feel's label font and colour;
 * heightForWidth and paint both call it, so a height computed for a width matches what is drawn at
 * that width.
 */
namespace tarvo
{

juce::TextLayout WrappingLabel::layoutFor (float textWidth)
{
    juce::AttributedString text;
    // A disabled label draws its text at half the alpha of its text colour.
    text.append (getText(), getLookAndFeel().getLabelFont (*this),
                 findColour (textColourId).withMultipliedAlpha (isEnabled() ? 1.0f : 0.5f));
    text.setJustification (getJustificationType());
    text.setWordWrap (juce::AttributedString::byWord);

    juce::TextLayout layout;
    layout.createLayout (text, textWidth);
    return layout;
}

int WrappingLabel::heightForWidth (int width)
{
    const auto border = getBorderSize();
    const auto textWidth = (float) (width - border.getLeftAndRight());
    // The layout height is rounded up before the borders are added: with 4-pixel top and bottom
    // borders, a 37.2-pixel layout gives 38 + 8 = 46.
    return (int) std::ceil (layoutFor (textWidth).getHeight()) + border.getTopAndBottom();
}

void WrappingLabel::paint (juce::Graphics& g)
{
    g.fillAll (findColour (backgroundColourId));

    // Measured and drawn by the same layout: what heightForWidth promised is what shows.
    const auto area = getBorderSize().subtractedFrom (getLocalBounds()).toFloat();
    layoutFor (area.getWidth()).draw (g, area);

    g.setColour (findColour (outlineColourId));
    g.drawRect (getLocalBounds());
}

} // namespace tarvo
