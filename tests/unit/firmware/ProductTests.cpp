#include <gtest/gtest.h>

#include <map>
#include <set>

#include "TestSupport.h"

using tarvo::Product;

namespace
{
    /** Naming and recognition in the target-device catalogue, which a wizard opened for
        a target-device model uses. */
    constexpr bool inTargetDeviceCatalogue = true;
}

TEST (Product, RecognisesTheDeviceFromItsPortName)
{
    const std::pair<const char*, int> cases[] =
    {
        { "DorrenZuza",             179 },
        { "  DORRENZUZA \t",        179 },   // lower-cased and trimmed
        { "DorrenZuza MIDI 1",      179 },
        { "DorrenZuza G2",          2000 },  // the exclusion row stops the walk before the model row
        { "DorrenZuza g2 MIDI 1",   2000 },
        { "Dorren Zave",            2000 },  // the pattern needs the words joined
        { "",                       2000 },
        { "Tarvo firmware upgrade 1.3", 2000 },
    };

    for (const auto& [name, pid] : cases)
        EXPECT_EQ ((int) Product::pidFromDeviceName (name), pid) << name;
}

TEST (Product, ExclusionRowsShieldTheGeneralRowsOfOtherModels)
{
    // A few models of the range: the later generation or the target-device model must not
    // be taken for the model whose general row would catch its name.
    EXPECT_EQ ((int) Product::pidFromDeviceName ("Tarvo Pulsa"), 79);
    EXPECT_EQ ((int) Product::pidFromDeviceName ("Tarvo Pulsa MK2"), 2000);
    EXPECT_EQ ((int) Product::pidFromDeviceName ("Tarvo Saaga"), 186);
    EXPECT_EQ ((int) Product::pidFromDeviceName ("Tarvo Saaga Go"), 2000);
    EXPECT_EQ ((int) Product::pidFromDeviceName ("TARVO ORVIK-3"), 112);

    // Every ordinary row yields an id that has a name or the unknown id.
    for (const auto* name : { "Tarvo Kesto 61", "K61 MIDI", "Tarvo Teppo+", "Tarvo Halma X", "Tarvo Mira 88" })
    {
        const auto product = Product::pidFromDeviceName (name);
        EXPECT_TRUE (product.isValid()) << name;
        EXPECT_NE (Product::getName (product), "Unknown") << name;
    }
}

TEST (Product, TargetDeviceCatalogueIsTheOnlyOneConsultedWhileItsFlagIsSet)
{
    EXPECT_EQ ((int) Product::pidFromDeviceName ("DorrenZuza", inTargetDeviceCatalogue), 2000);
    EXPECT_EQ (Product::getName (Product (179), inTargetDeviceCatalogue), "Unknown");
    EXPECT_EQ ((int) Product::pidFromDeviceName ("Tarvo Saaga Go", inTargetDeviceCatalogue), 187);
    EXPECT_EQ ((int) Product::pidFromDeviceName ("Tarvo Pulsa", inTargetDeviceCatalogue), 2000);
    EXPECT_EQ (Product::getName (Product (186), inTargetDeviceCatalogue), Product::getName (Product (2052), inTargetDeviceCatalogue));
    EXPECT_NE (Product::getName (Product (186), inTargetDeviceCatalogue), "Unknown");
}

TEST (Product, NamesAndValueSemantics)
{
    EXPECT_EQ (Product::getName (Product (179)), "DorrenZuza");
    EXPECT_EQ (Product::getName (Product (2000)), "Unknown");
    EXPECT_EQ (Product::getName (Product (74)), "Unknown");   // a target-device id

    const Product none;
    EXPECT_TRUE (none.isUnknown());
    EXPECT_FALSE (none.isValid());
    EXPECT_EQ ((Product::PID) Product (179), 179);
    EXPECT_EQ ((Product::PID) Product (2000), 2000);
    EXPECT_TRUE (Product (179) == 179);
    EXPECT_TRUE (Product::validPID (-1));   // the catalogue fetch refuses negative ids itself
    EXPECT_FALSE (Product::validPID (2000));
}

TEST (Product, UpgradeIdsAndTargetDeviceSet)
{
    const std::pair<int, int> upgradeIds[] =
    {
        { 179, 179 }, { 2000, 2000 }, { 26, 85 }, { 81, 85 }, { 74, 73 }, { 324, 73 }, { 89, 79 },
        { 110, 110 }, { 112, 110 }, { 126, 110 }, { 125, 101 }, { 177, 176 }, { 101, 101 },
    };

    for (const auto& [pid, upgradeId] : upgradeIds)
        EXPECT_EQ (tarvo::upgradeIdOf (pid), upgradeId) << pid;

    for (const int pid : { 74, 75, 99, 157, 158, 171, 186, 187, 324, 2050, 2052 })
        EXPECT_TRUE (tarvo::isTargetDeviceModel (pid)) << pid;

    for (const int pid : { 179, 2000, 26, 94, 0, -1 })
        EXPECT_FALSE (tarvo::isTargetDeviceModel (pid)) << pid;
}

// Two models whose patterns share a place in a catalogue's order would be recognised in
// whichever order the table happens to hold them.
TEST (ProductTable, EveryPlaceInARecognitionOrderBelongsToOneModel)
{
    for (const bool targetDevices : { false, true })
    {
        std::map<int, int> owners;   // order -> product id (2000 for a refused name)
        const auto claim = [&] (int order, int productId, const char* pattern)
        {
            const auto [it, fresh] = owners.emplace (order, productId);
            EXPECT_TRUE (fresh || it->second == productId)
                << pattern << " of " << productId << " shares place " << order << " with " << it->second;
        };

        for (const auto& row : tarvo::ProductTable::rows())
            for (const auto& port : targetDevices ? row.targetDevicePorts : row.ports)
                claim (port.order, row.id, port.pattern);

        if (! targetDevices)
            for (const auto& port : tarvo::ProductTable::refusedPorts())
                claim (port.order, Product::unknown, port.pattern);
    }
}

TEST (ProductTable, OneRowPerModelAndConsistentGenerations)
{
    std::set<int> ids;

    for (const auto& row : tarvo::ProductTable::rows())
    {
        EXPECT_TRUE (ids.insert (row.id).second) << "two rows for " << row.id;
        // A model recognised in a catalogue has a name there.
        EXPECT_TRUE (row.ports.empty() || row.name != nullptr) << row.id;
        EXPECT_TRUE (row.targetDevicePorts.empty() || row.targetDeviceName != nullptr) << row.id;

        if (row.bootLoaderGeneration != 0)
        {
            const auto* other = tarvo::ProductTable::find (row.otherGenerationId);
            ASSERT_NE (other, nullptr) << row.id;
            EXPECT_EQ (other->otherGenerationId, row.id);
            EXPECT_EQ (other->bootLoaderGeneration, 3 - row.bootLoaderGeneration) << row.id;
        }
    }
}

TEST (ProductTable, TheBootLoaderTellsTheGenerationOfAUnit)
{
    struct Case { int productId, mainVersion, expected; };
    const Case cases[] =
    {
        { 186, 1, 186 }, { 186, 2, 2052 }, { 186, 0, 2052 },
        { 2052, 1, 186 }, { 2052, 2, 2052 }, { 2052, 3, 2052 },
        { 179, 1, 179 }, { 179, 2, 179 }, { 2000, 1, 2000 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (tarvo::productOnBootLoader (c.productId, c.mainVersion), c.expected)
            << c.productId << " on boot loader " << c.mainVersion;
}
