#pragma once

namespace tarvo
{

/** How a model's boot loader wants to be asked to take new firmware. */
enum class UpgradeRequestForm
{
    normal,             // the 9-byte request
    shortOnly,          // the oldest boot loaders know only the 8-byte form
    normalThenShort,    // the first boot loader misses the first request: a short one follows 2 ms later
    stagePiano          // the 9-byte request with 7E where the others have 7F
};

/** The code the erase frame carries: the models with the larger flash want their own. */
enum EraseCode : juce::uint8
{
    eraseStandardFlash = 0x70,
    eraseLargerFlash   = 0x71
};

/** The catalogue files on the firmware server. */
inline constexpr const char* sharedCatalogueFile  = "firmware.xml";
inline constexpr const char* specialCatalogueFile = "firmware-special.xml";

/** A pattern that recognises a model from the name of its MIDI port, and its place in
    the order in which all patterns of a catalogue are tried (lowest first; the first
    match decides). Patterns are lower case; `*` is any run of characters, `?` one
    character, and a pattern has to match the whole (lower-cased, trimmed) port name. */
struct PortPattern
{
    int order;
    const char* pattern;
};

/** Everything the upgrader knows about one of the maker's models. A row is written
    with the builders below, one line per fact:

        ProductRow (81).named ("Tarvo Kesto 61").port (70, "*kesto*61*").upgradesAs (85)
*/
struct ProductRow
{
    explicit ProductRow (int productId) : id (productId), upgradeId (productId) {}

    int id;
    /** The display name in the ordinary catalogue; nullptr when the model is not in it. */
    const char* name = nullptr;
    /** The display name in the target-device catalogue; nullptr when the model is not in it. */
    const char* targetDeviceName = nullptr;
    std::vector<PortPattern> ports, targetDevicePorts;
    /** The id the firmware-upgrade request carries; models sharing a boot loader share it. */
    int upgradeId;
    const char* catalogueFile = sharedCatalogueFile;
    /** Lower-case patterns of the firmware file names the model takes (without extension;
        "_" stands for itself). None: any file. The refused ones are tried first. */
    std::vector<const char*> firmwareFiles, refusedFirmwareFiles;
    UpgradeRequestForm request = UpgradeRequestForm::normal;
    juce::uint8 eraseCode = eraseStandardFlash;
    /** 1 or 2 for a unit that shipped with two boot loaders (and then runs under two ids),
        0 for the others. */
    int bootLoaderGeneration = 0;
    /** The same unit's id on its other boot loader. */
    int otherGenerationId = 0;

    ProductRow& named (const char* displayName)                  { name = displayName; return *this; }
    ProductRow& namedAsTargetDevice (const char* displayName)    { targetDeviceName = displayName; return *this; }
    ProductRow& port (int order, const char* pattern)            { ports.push_back ({ order, pattern }); return *this; }
    ProductRow& targetDevicePort (int order, const char* pattern){ targetDevicePorts.push_back ({ order, pattern }); return *this; }
    ProductRow& upgradesAs (int sharedUpgradeId)                 { upgradeId = sharedUpgradeId; return *this; }
    ProductRow& catalogue (const char* file)                     { catalogueFile = file; return *this; }
    ProductRow& acceptsFirmware (std::initializer_list<const char*> patterns) { firmwareFiles = patterns; return *this; }
    ProductRow& refusesFirmware (std::initializer_list<const char*> patterns) { refusedFirmwareFiles = patterns; return *this; }
    ProductRow& requestedAs (UpgradeRequestForm form)            { request = form; return *this; }
    ProductRow& erasedWith (EraseCode code)                      { eraseCode = code; return *this; }
    ProductRow& onBootLoader (int generation, int otherGenerationsId)
    {
        bootLoaderGeneration = generation;
        otherGenerationId = otherGenerationsId;
        return *this;
    }
};

namespace ProductTable
{
    /** Every model, one row each. */
    const std::vector<ProductRow>& rows();

    /** The row of a product id; nullptr for an id without one. */
    const ProductRow* find (int productId);

    /** Port names of the ordinary catalogue that yield "no product": later generations
        and models of the other catalogue, whose names a general pattern would catch. */
    const std::vector<PortPattern>& refusedPorts();
}

} // namespace tarvo
