// Which firmware files suit which product, by the file's name. The maker names every
// image after the model and its version ("dorren_zuza_1.07.bin"); the upgrader refuses a
// file named for another model before it reaches the boot loader.

namespace tarvo
{

namespace
{
    // Unused places are 0 or null.
    struct FirmwareNameRow
    {
        int productIds[6];
        const char* refused[2];     // tried first; a match refuses the name
        const char* accepted[3];
    };

    // Lower-case patterns, "*" any run of characters, "?" one; "_" stands for itself.
    const FirmwareNameRow firmwareNames[] =
    {
        { { 26 },                          {}, { "*kesto_25_*" } },
        { { 49 },                          {}, { "*kesto_49_*" } },
        { { 74 },                          {}, { "*arko_25_*" } },
        { { 75 },                          {}, { "*arko_49_*" } },
        { { 79, 89 },                      {}, { "*pulsa_*" } },
        { { 81 },                          {}, { "*kesto_61_*", "*kesto61_*", "*k61_*" } },
        { { 94 },                          {}, { "*vanta_pro_*" } },
        { { 99 },                          {}, { "*arko_61_*" } },
        { { 108, 109 },                    {}, { "*sirra_*" } },
        // The Orvik units share one boot loader; images of the second generation and raw
        // boot-loader images must never reach them.
        { { 110, 111, 112, 113, 114, 126 }, { "*orvik_*mk2*", "*orvik_*boot*" }, { "*orvik_*" } },
        { { 117 },                         {}, { "*halma_fw_*" } },
        { { 118 },                         {}, { "*halma_x_*" } },
        { { 130 },                         {}, { "*vanta_fw_*", "*vanta_std_*" } },
        { { 133, 134, 135, 136, 137 },     {}, { "*mira_*" } },
        { { 147, 148, 149, 150, 151 },     {}, { "*aska_*" } },
        { { 156 },                         {}, { "*vilja_*" } },
        { { 161 },                         {}, { "*kide_*" } },
        { { 176, 177 },                    {}, { "*palo_*" } },
        { { 179 },                         {}, { "*dorren_zuza_*" } },
        { { 186 },                         {}, { "*saaga_v1_*", "*saaga_1.*" } },
        { { 324 },                         {}, { "*arko_mini_*" } },
        { { 2048 },                        {}, { "*tuuli_fw_*" } },
        { { 2049 },                        {}, { "*tuuli_plus_*" } },
        { { 2050 },                        {}, { "*verso_pro_*" } },
        { { 2052 },                        {}, { "*saaga_v2_*", "*saaga_2.*" } },
    };

    template <size_t N>
    bool matchesAny (const juce::String& name, const char* const (&patterns)[N])
    {
        for (const auto* pattern : patterns)
            if (pattern != nullptr && name.matchesWildcard (pattern, true))
                return true;

        return false;
    }
}

bool FirmwareUpgradeComponent::isValidFmwName (const juce::String& name, int productId)
{
    for (const auto& row : firmwareNames)
    {
        const auto isRowOf = [productId] (int id) { return id != 0 && id == productId; };

        if (std::none_of (std::begin (row.productIds), std::end (row.productIds), isRowOf))
            continue;

        if (matchesAny (name, row.refused))
            return false;

        return matchesAny (name, row.accepted);
    }

    // A product without a row takes any file.
    return true;
}

} // namespace tarvo
