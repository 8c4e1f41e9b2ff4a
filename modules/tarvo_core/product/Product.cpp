/*
 * Answers questions about product ids by looking them up in the ProductTable rows: display names,
 * the id a MIDI port name stands for, upgrade ids, membership of the target-device catalogue and
 * the id on another boot loader. For port names, each catalogue gets one list of recognition
 * steps, built from every row's patterns plus the refused ones and sorted by order. That list is
 * built on first use and kept. pidFromDeviceName walks it and the first match decides. Every
 * lookup is a linear scan of the rows through ProductTable::find.
 */
namespace tarvo
{

namespace
{
    // Refused patterns and a failed search both yield this id, so isValid reports false for them.
    constexpr int noProduct = Product::unknown;

    /** One step of the recognition order: a pattern and the id a match yields. */
    struct RecognitionStep
    {
        // Sort key: lower values are tried first.
        int order;
        const char* pattern;
        // Is noProduct for a refused pattern.
        int productId;
    };

    /** A catalogue's patterns from every row (and the refused ones), in their order. */
    std::vector<RecognitionStep> recognitionOrder (bool targetDevices)
    {
        std::vector<RecognitionStep> steps;

        // Every port of every row becomes one step, so a row with two patterns at the same order
        // yields two steps with one id.
        for (const auto& row : ProductTable::rows())
            for (const auto& port : targetDevices ? row.targetDevicePorts : row.ports)
                steps.push_back ({ port.order, port.pattern, row.id });

        // Refused patterns join only the ordinary catalogue's list.
        if (! targetDevices)
            for (const auto& port : ProductTable::refusedPorts())
                steps.push_back ({ port.order, port.pattern, noProduct });

        // The stable sort keeps the row and port order of steps with equal order, such as row 81's
        // two patterns at 70.
        std::stable_sort (steps.begin(), steps.end(), [] (const auto& a, const auto& b) { return a.order < b.order; });
        return steps;
    }

    const std::vector<RecognitionStep>& recognition (bool targetDevices)
    {
        // Function-local statics are built once, on the first call, and kept for the program's
        // lifetime.
        static const auto ordinary = recognitionOrder (false);
        static const auto target = recognitionOrder (true);
        return targetDevices ? target : ordinary;
    }
}

const ProductRow* ProductTable::find (int productId)
{
    const auto& table = rows();
    // The first row with the id wins. The returned pointer points into the static table, so it
    // stays valid.
    const auto row = std::find_if (table.begin(), table.end(), [productId] (const auto& r) { return r.id == productId; });
    return row != table.end() ? &*row : nullptr;
}

juce::String Product::getName (PID id, bool targetDeviceCatalogue)
{
    const auto* row = ProductTable::find (id);
    // No row, or no name in the chosen catalogue, gives "Unknown". For example, id 74 asked for in
    // the ordinary catalogue has only a target-device name.
    const auto* name = row == nullptr ? nullptr
                     : targetDeviceCatalogue ? row->targetDeviceName : row->name;

    return name != nullptr ? juce::String (name) : juce::String ("Unknown");
}

Product Product::pidFromDeviceName (const juce::String& portName, bool targetDeviceCatalogue)
{
    // Patterns are lower case and must match the whole name, so the name is lowered and trimmed
    // first.
    const auto name = portName.toLowerCase().trim();

    // The lowest order wins. A name matched both by row 89's step at 10 and by row 79's at 30
    // yields 89.
    for (const auto& step : recognition (targetDeviceCatalogue))
        if (name.matchesWildcard (step.pattern, true))
            return Product (step.productId);

    return Product (noProduct);
}

int upgradeIdOf (int productId)
{
    // A row without upgradesAs keeps its own id, because the constructor sets upgradeId to it.
    const auto* row = ProductTable::find (productId);
    return row != nullptr ? row->upgradeId : productId;
}

bool isTargetDeviceModel (int productId)
{
    const auto* row = ProductTable::find (productId);
    return row != nullptr && row->targetDeviceName != nullptr;
}

int productOnBootLoader (int productId, int bootLoaderMainVersion)
{
    const auto* row = ProductTable::find (productId);

    if (row == nullptr || row->bootLoaderGeneration == 0)
        return productId;

    // Main version 1 means generation 1, and any other value, including 0, means 2. For example,
    // id 186 (generation 1, other 2052) on version 2 gives 2052, and 2052 on version 1 gives 186.
    const auto generation = bootLoaderMainVersion == 1 ? 1 : 2;
    return generation == row->bootLoaderGeneration ? productId : row->otherGenerationId;
}

} // namespace tarvo
