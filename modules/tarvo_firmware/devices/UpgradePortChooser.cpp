namespace tarvo
{

UpgradePortChooser::UpgradePortChooser (const UpgraderFlags& upgraderFlags, int productId, const juce::String& filter)
    : PortChooser (describe (upgraderFlags, productId, filter)), flags (upgraderFlags)
{
}

PortChoice UpgradePortChooser::describe (const UpgraderFlags& flags, int productId, const juce::String& filter)
{
    PortChoice choice;
    choice.names = DeviceHelpers::getDeviceNames (true, true, true);

    // A device that was just plugged in or restarted may take a moment to show up.
    int target = -1;

    for (int attempt = 0; attempt < 3 && target < 0; ++attempt)
    {
        target = findTarget (flags, productId, filter, choice.names);

        if (target < 0)
            for (int i = 0; i < 3; ++i)
                wizardPause (50);
    }

    if (target < 0)
        dialogs().showMessage (AlertStyle::plain, {}, "Warning: Cannot find target unit!");

    choice.preselected = target;
    choice.confirmText = "OK";

    // The flags are read at each click: test mode may have changed since the chooser opened.
    choice.mayConfirm = [&flags, filter] (const juce::String& shown)
    {
        const auto portName = DeviceHelpers::portNameOfDisplayName (shown);
        return filter.isEmpty() ? DeviceHelpers::validDeviceName (portName, true, flags.factoryTestMode)
                                : DeviceHelpers::validDeviceName (portName, false, true, flags.acceptsMidiPortForUpgrade());
    };

    // Auto mode confirms by itself once the dialog runs.
    choice.confirmsByItself = target >= 0 && flags.autoMode;

    // For screen readers: the framework titles the list by its entry, so the description
    // says what the entry is for.
    choice.title = "Choose Your Tarvo Device";
    choice.description = filter.isEmpty() ? "The MIDI port of the unit to upgrade, as it runs normally"
                                          : "The MIDI port of the unit waiting in upgrade mode";
    choice.listDescription = "The MIDI outputs; the unit's port, when one was found, is chosen already";
    choice.confirmDescription = "Goes on with the port chosen";
    choice.cancelDescription = "Closes this window; the step goes no further";
    return choice;
}

int UpgradePortChooser::findTarget (const UpgraderFlags& flags, int productId, const juce::String& filter,
                                    const juce::StringArray& list)
{
    if (filter.isEmpty())
    {
        // The product's port, but only while no unit is in its boot loader: step 1 must
        // not pick a unit while another one waits for its firmware.
        const auto counts = FirmwareUpgradeComponent::upgradeAndProductPortCounts (productId, 16, flags.targetDeviceCatalogue());
        const auto upgradePorts = counts / 16, productPorts = counts % 16;

        if (upgradePorts == 0 && productPorts > 0)
            return list.indexOf (FirmwareUpgradeComponent::firstPortNameOfProduct (productId, list, flags.targetDeviceCatalogue()));

        return -1;
    }

    if (FirmwareUpgradeComponent::countPortsContaining (filter, true) == 1)
        return FirmwareUpgradeComponent::indexOfFirstPortContaining (filter, true);

    return -1;
}

Product UpgradePortChooser::getSelectedProduct() const
{
    return Product::pidFromDeviceName (getLastSelectedDevice(), flags.targetDeviceCatalogue());
}

} // namespace tarvo
