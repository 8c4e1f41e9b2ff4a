namespace tarvo
{

FirmwareSelectComponent::FirmwareSelectComponent (const juce::ValueTree& firmwaresToOffer, bool autoMode)
    : juce::Component ("DeviceSelectComponent"),
      firmwares (firmwaresToOffer.createCopy())
{
    addAndMakeVisible (comboBox);
    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);

    for (int i = 0; i < firmwares.getNumChildren(); ++i)
    {
        const auto entry = firmwares.getChild (i);
        comboBox.addItem (entry.getProperty ("name").toString() + " V" + entry.getProperty ("version").toString(), i + 1);
    }

    comboBox.setSelectedItemIndex (0, juce::sendNotificationAsync);

    // For screen readers: the framework titles the list by its entry, so the description
    // says what the entry is for.
    setTitle ("Firmware Version");
    setDescription ("The firmware versions the server offers for the unit");
    comboBox.setDescription ("The firmware to install, by name and version");
    okButton.setDescription ("Downloads the version chosen and goes on with the upgrade");
    cancelButton.setDescription ("Closes this window; the upgrade goes no further");

    okButton.addListener (this);
    cancelButton.addListener (this);
    comboBox.addListener (this);

    setSize (300, 200);

    // The click arrives through the message loop, once the dialog around us is running.
    if (autoMode)
        okButton.triggerClick();
}

FirmwareSelectComponent::~FirmwareSelectComponent()
{
    comboBox.removeListener (this);
    cancelButton.removeListener (this);
    okButton.removeListener (this);
}

juce::URL FirmwareSelectComponent::getDownloadUrl() const
{
    const auto index = comboBox.getSelectedItemIndex();

    if (! juce::isPositiveAndBelow (index, firmwares.getNumChildren()))
        return {};

    return FirmwareServerAddress::resolve (firmwares.getChild (index).getProperty ("fw").toString());
}

void FirmwareSelectComponent::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
    {
        closeEnclosingDialog (*this);
    }
    else if (button == &okButton)
    {
        // The device choosers' permissive port-name test, applied to the item text:
        // nothing named after Microsoft (the Windows GS synth) is ever confirmed.
        if (! comboBox.getText().containsIgnoreCase ("Microsoft"))
            exitEnclosingDialog (*this, 1);
    }
}

void FirmwareSelectComponent::comboBoxChanged (juce::ComboBox*) {}

void FirmwareSelectComponent::resized()
{
    comboBox.setBounds (8, getHeight() / 2 - 24, getWidth() - 16, 24);

    auto strip = getLocalBounds().removeFromBottom (30).translated (-10, -10);
    cancelButton.setBounds (strip.removeFromRight (100));
    okButton.setBounds (strip.removeFromRight (100));
}

void FirmwareSelectComponent::paint (juce::Graphics&) {}

} // namespace tarvo
