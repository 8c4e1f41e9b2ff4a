#pragma once

namespace tarvo
{

/** One of the maker's models, known by its product id.

    The id 2000 means "no recognised product". Ids are recognised from MIDI port names
    and named through one of two catalogues: the ordinary one, or the target-device one,
    which a wizard opened for a target-device model uses (UpgraderFlags::targetDeviceCatalogue).
    What the upgrader knows of each model is one row of the ProductTable.
*/
class Product
{
public:
    enum PID : int
    {
        unknown    = 2000,
        dorrenZuza = 179
    };

    Product() = default;
    Product (PID id) noexcept : pid (id) {}
    Product (int id) noexcept : pid (id) {}

    bool isValid() const noexcept   { return validPID (pid); }
    bool isUnknown() const noexcept { return pid == unknown; }

    operator int() const noexcept   { return pid; }
    operator PID() const noexcept   { return isValid() ? static_cast<PID> (pid) : unknown; }
    bool operator== (int other) const noexcept { return pid == other; }

    /** True for every id but the unknown one (negative ids pass too). */
    static bool validPID (int id) noexcept { return id != unknown; }

    /** The display name in the ordinary or the target-device catalogue; "Unknown" for an
        id without a row there. */
    static juce::String getName (PID id, bool targetDeviceCatalogue = false);

    /** The model behind a MIDI port name in the ordinary or the target-device catalogue:
        the first matching recognition row decides. */
    static Product pidFromDeviceName (const juce::String& portName, bool targetDeviceCatalogue = false);

    /** Fetches the firmware catalogue for this product from the maker's server and keeps
        only its entries in `firmwares`. */
    static juce::Result fetchAvailableFirmwares (int productId, juce::ValueTree& firmwares);

    /** What the fetch does with the server's answer: parses the catalogue document and
        keeps only the product's entries in `firmwares`, failing with the fetch's
        messages. The document comes from the network and is not trusted. */
    static juce::Result readAvailableFirmwares (int productId, const juce::MemoryBlock& catalogue,
                                                juce::ValueTree& firmwares);

private:
    int pid = unknown;
};

/** The id the firmware-upgrade request carries for a product; several models share one.
    An id without a row is its own upgrade id. */
int upgradeIdOf (int productId);

/** True for the models of the target-device catalogue. */
bool isTargetDeviceModel (int productId);

/** The product a unit runs as on the boot loader of this main version: a unit that
    shipped with two boot loaders has an id for each; every other product stays itself. */
int productOnBootLoader (int productId, int bootLoaderMainVersion);

} // namespace tarvo
