// Which firmware files suit which product, by the file's name. The maker names every
// image after the model and its version ("dorren_zuza_1.07.bin"); the upgrader refuses a
// file named for another model before it reaches the boot loader. The patterns are part
// of each product's row.

namespace tarvo
{

namespace
{
    bool matchesAny (const juce::String& name, const std::vector<const char*>& patterns)
    {
        return std::any_of (patterns.begin(), patterns.end(),
                            [&name] (const char* pattern) { return name.matchesWildcard (pattern, true); });
    }
}

bool FirmwareUpgradeComponent::isFirmwareFileNameFor (const juce::String& name, int productId)
{
    const auto* row = ProductTable::find (productId);

    // A product without firmware-file patterns takes any file.
    if (row == nullptr || row->firmwareFiles.empty())
        return true;

    return ! matchesAny (name, row->refusedFirmwareFiles) && matchesAny (name, row->firmwareFiles);
}

juce::String FirmwareUpgradeComponent::expectedFirmwareNames (int productId)
{
    const auto* row = ProductTable::find (productId);

    if (row == nullptr)
        return {};

    juce::StringArray names;
    for (const auto* pattern : row->firmwareFiles)
        names.add (juce::String (pattern) + ".bin");

    return names.joinIntoString (" or ");
}

} // namespace tarvo
