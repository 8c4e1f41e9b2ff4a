namespace tarvo
{

int g_forTargetDeviceQ = 0;

namespace
{
    bool targetCatalogueActive() noexcept { return g_forTargetDeviceQ == 1; }

    template <size_t N>
    const char* findName (const NameRow (&rows)[N], int pid)
    {
        for (const auto& row : rows)
            if (row.pid == pid)
                return row.name;

        return nullptr;
    }

    template <size_t N>
    int recognise (const RecognitionRow (&rows)[N], const juce::String& name)
    {
        for (const auto& row : rows)
        {
            if (name.matchesWildcard (row.pattern, true))
                return row.pid;

            if (row.alternative[0] != 0 && name.matchesWildcard (row.alternative, true))
                return row.pid;
        }

        return noProduct;
    }
}

juce::String Product::getName (PID id)
{
    const auto* name = targetCatalogueActive() ? findName (targetDeviceNames, id)
                                               : findName (ordinaryNames, id);
    return name != nullptr ? juce::String (name) : juce::String ("Unknown");
}

Product Product::pidFromDeviceName (const juce::String& portName)
{
    const auto name = portName.toLowerCase().trim();

    return targetCatalogueActive() ? Product (recognise (targetDeviceRecognition, name))
                                   : Product (recognise (ordinaryRecognition, name));
}

int pid2Upgpid (int productId)
{
    for (const auto& row : sharedUpgradeIds)
        if (row.pid == productId)
            return row.upgradeId;

    return productId;
}

bool specialPidQ (int productId)
{
    return std::find (std::begin (targetDeviceIds), std::end (targetDeviceIds), productId)
             != std::end (targetDeviceIds);
}

} // namespace tarvo
