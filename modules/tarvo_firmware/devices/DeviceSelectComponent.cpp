/*
 * Fills the dialog's list with the MIDI outputs as getDeviceNames shows them and preselects the
 * port that the step looks for. The constructor searches up to three times, warns when nothing is
 * found, and in auto mode clicks OK itself. OK ends the dialog with result 1 only for a port that
 * passes the step's test. The combo box listener keeps lastSelectedDevice equal to the shown text,
 * and getSelectedProduct turns that text into a product.
 */
namespace tarvo
{

DeviceSelectComponent::DeviceSelectComponent (const UpgraderFlags& upgraderFlags, int productIdToFind, juce::String portFilter)
    : flags (upgraderFlags), filter (std::move (portFilter)), productId (productIdToFind)
{
    setName ("DeviceSelectComponent");

    addAndMakeVisible (okButton);
    addAndMakeVisible (cancelButton);
    addAndMakeVisible (comboBox);

    // Item ids start at 1 because a ComboBox treats id 0 as no item. The item index still equals
    // the position in list, so findTarget's result can be used to select directly.
    const auto list = DeviceHelpers::getDeviceNames (true, true, true);
    for (int i = 0; i < list.size(); ++i)
        comboBox.addItem (list[i], i + 1);

    // A device that was just plugged in or restarted may take a moment to show up.
    int target = -1;

    // Each failed try, the last one included, is followed by three wizardPause (50) calls;
    // findTarget reads the backend's counts afresh on every try.
    for (int attempt = 0; attempt < 3 && target < 0; ++attempt)
    {
        target = findTarget (list);

        if (target < 0)
            for (int i = 0; i < 3; ++i)
                wizardPause (50);
    }

    if (target < 0)
    {
        dialogs().showMessage (AlertStyle::plain, {}, "Warning: Cannot find target unit!");
        // The first entry is chosen so that the box is not left blank.
        comboBox.setSelectedItemIndex (0, juce::dontSendNotification);
    }
    else
    {
        comboBox.setSelectedItemIndex (target, juce::dontSendNotification);
    }

    // Set by hand because the selections above send no notification, so comboBoxChanged has not
    // run.
    lastSelectedDevice = comboBox.getText();

    // For screen readers: the framework titles the list by its entry, so the description
    // says what the entry is for.
    setTitle ("Choose Your Tarvo Device");
    setDescription (filter.isEmpty() ? "The MIDI port of the unit to upgrade, as it runs normally"
                                     : "The MIDI port of the unit waiting in upgrade mode");
    comboBox.setDescription ("The MIDI outputs; the unit's port, when one was found, is chosen already");
    okButton.setDescription ("Goes on with the port chosen");
    cancelButton.setDescription ("Closes this window; the step goes no further");

    okButton.addListener (this);
    cancelButton.addListener (this);
    comboBox.addListener (this);
    setSize (300, 200);

    // Auto mode confirms by itself once the dialog runs.
    if (target >= 0 && flags.autoMode)
        okButton.triggerClick();
}

DeviceSelectComponent::~DeviceSelectComponent()
{
    comboBox.removeListener (this);
    cancelButton.removeListener (this);
    okButton.removeListener (this);
}

int DeviceSelectComponent::findTarget (const juce::StringArray& list) const
{
    if (filter.isEmpty())
    {
        // The product's port, but only while no unit is in its boot loader: step 1 must
        // not pick a unit while another one waits for its firmware.
        const auto counts = FirmwareUpgradeComponent::getNumsOf_Fwug_and_Prod (productId, 16, flags.targetDeviceCatalogue());
        // With weight 16, a result of 18 splits into 1 upgrade-mode port and 2 ports of the
        // product.
        const auto upgradePorts = counts / 16, productPorts = counts % 16;

        if (upgradePorts == 0 && productPorts > 0)
            return list.indexOf (FirmwareUpgradeComponent::firstTargetNameByPid (productId, list, flags.targetDeviceCatalogue()));

        return -1;
    }

    // Counts the raw outputs but takes the index from the suitable list, whose order matches the
    // combo box entries.
    if (FirmwareUpgradeComponent::numberForDevice (filter, true) == 1)
        return FirmwareUpgradeComponent::indexForFirstDevice (filter, true);

    return -1;
}

Product DeviceSelectComponent::getSelectedProduct() const
{
    return Product::pidFromDeviceName (lastSelectedDevice, flags.targetDeviceCatalogue());
}

void DeviceSelectComponent::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
    {
        closeEnclosingDialog (*this);
        return;
    }

    if (button != &okButton)
        return;

    // The shown text may be a display name, so it is turned back into a port name before the
    // step's test.
    const auto portName = DeviceHelpers::convFwugMan (comboBox.getText());
    const auto suitable = filter.isEmpty() ? DeviceHelpers::validDeviceName (portName, true, flags.factoryTestMode)
                                           : DeviceHelpers::validDeviceName (portName, false, true, flags.acceptsMidiPortForUpgrade());

    // For a port that fails the test, the dialog stays open and no message is shown.
    if (suitable)
        exitEnclosingDialog (*this, 1);
}

void DeviceSelectComponent::comboBoxChanged (juce::ComboBox*)
{
    lastSelectedDevice = comboBox.getText();
}

void DeviceSelectComponent::resized()
{
    // The box's bottom edge sits on the vertical middle, with 8 px margins at the sides.
    comboBox.setBounds (8, getHeight() / 2 - 24, getWidth() - 16, 24);

    // A 30 px strip at the bottom, moved 10 px up and left; Cancel takes its right 100 px and OK
    // the 100 px before that.
    auto strip = getLocalBounds().removeFromBottom (30).translated (-10, -10);
    cancelButton.setBounds (strip.removeFromRight (100));
    okButton.setBounds (strip.removeFromRight (100));
}

} // namespace tarvo
