namespace tarvo
{

FirmwareUpgradeComponent::FirmwareUpgradeComponent (int productId, bool)
    : currentPid (productId)
{
    heading.setText ("Upgrade Progress", juce::dontSendNotification);
    heading.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (heading);
}

FirmwareUpgradeComponent::~FirmwareUpgradeComponent() = default;

void FirmwareUpgradeComponent::setHeading (const juce::String& text)
{
    heading.setText (text, juce::dontSendNotification);
}

juce::String FirmwareUpgradeComponent::getHeading() const
{
    return heading.getText();
}

void FirmwareUpgradeComponent::setPartialProgress2 (int stage, int done, int total)
{
    const juce::ScopedLock lock (progressLock);
    progress = stage / 5.0 + (total != 0 ? (double) done / total : 0.0) * 0.2;
}

double FirmwareUpgradeComponent::getProgress() const
{
    const juce::ScopedLock lock (progressLock);
    return progress;
}

} // namespace tarvo
