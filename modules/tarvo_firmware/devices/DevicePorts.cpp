// The port rules the wizard's steps use, as static members of the wizard.

namespace tarvo
{

// Scans the backend's raw list, so duplicates and ports that getSuitablePortNames would drop are
// counted too. The match is case-sensitive.
int FirmwareUpgradeComponent::countPortsContaining (const juce::String& fragment, bool outputs)
{
    auto& midi = midiBackend();
    const auto names = outputs ? midi.getOutputNames() : midi.getInputNames();

    int count = 0;
    for (const auto& name : names)
        if (name.contains (fragment))
            ++count;

    return count;
}

// The result is a position in the filtered, duplicate-free list of normal ports (permissive), the
// order getDeviceNames shows. It is -1 when no name matches.
int FirmwareUpgradeComponent::indexOfFirstPortContaining (const juce::String& fragment, bool outputs)
{
    const auto names = DeviceHelpers::getSuitablePortNames (outputs, true, true);

    for (int i = 0; i < names.size(); ++i)
        if (names[i].contains (fragment))
            return i;

    return -1;
}

// An empty result means no match, which a caller's indexOf turns into -1.
juce::String FirmwareUpgradeComponent::firstPortNameOfProduct (int productId, const juce::StringArray& names,
                                                               bool targetDeviceCatalogue)
{
    for (const auto& name : names)
        if ((int) Product::pidFromDeviceName (name, targetDeviceCatalogue) == productId)
            return name;

    return {};
}

// Packs both counts into one int. With weight 16, one upgrade port and two product ports give
// 1*16+2 = 18, split by callers as 18/16 and 18%16. A port can count in both.
int FirmwareUpgradeComponent::upgradeAndProductPortCounts (int productId, int weight, bool targetDeviceCatalogue)
{
    int upgradePorts = 0, productPorts = 0;

    for (const auto& name : midiBackend().getOutputNames())
    {
        if (name.contains (upgradePortFragment))
            ++upgradePorts;

        if ((int) Product::pidFromDeviceName (name, targetDeviceCatalogue) == productId)
            ++productPorts;
    }

    return upgradePorts * weight + productPorts;
}

// Ignores case, unlike the case-sensitive counts above.
bool FirmwareUpgradeComponent::isUpgradeModePort (const juce::String& name)
{
    return name.containsIgnoreCase (upgradePortFragment);
}

} // namespace tarvo
