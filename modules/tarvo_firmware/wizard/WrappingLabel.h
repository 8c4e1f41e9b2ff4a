#pragma once

namespace tarvo
{

/** A label for the wizard's longer texts. The text wraps at word boundaries and at its
    own line breaks, always at the full size of the font the look and feel gives labels:
    never condensed, made smaller or cut. Whoever lays it out makes it as tall as
    heightForWidth says.
*/
class WrappingLabel final : public juce::Label
{
public:
    WrappingLabel() = default;

    /** The height the whole text takes in a label of this width, borders included. */
    int heightForWidth (int width);

    void paint (juce::Graphics&) override;

private:
    juce::TextLayout layoutFor (float textWidth);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrappingLabel)
};

} // namespace tarvo
