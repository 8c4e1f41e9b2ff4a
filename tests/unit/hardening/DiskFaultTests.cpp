// Saving a mapping over a file the user already has must never cost that file: when the
// new one cannot be written whole, the old one stays byte for byte as it was and the
// result is "Failed to write mapping file". A full or read-only disk: DiskFaultLinuxTests.cpp.

#include "DiskFaultFixture.h"

using namespace vexa::test::diskfaults;

TEST_F (DiskFaults, SavingOntoADirectoryFailsAndLeavesItAsItWas)
{
    const auto empty = folder.file ("empty.vexa");
    const auto full = folder.file ("full.vexa");
    ASSERT_TRUE (empty.createDirectory());
    ASSERT_TRUE (full.createDirectory());
    ASSERT_TRUE (full.getChildFile ("inside.vexa").replaceWithText ("kept"));

    for (const auto& target : { empty, full })
    {
        SCOPED_TRACE (target.getFileName());
        EXPECT_EQ (model->saveCurrentMapping (target).getErrorMessage(), "Failed to write mapping file");
        EXPECT_TRUE (target.isDirectory());
    }

    EXPECT_EQ (full.getChildFile ("inside.vexa").loadFileAsString(), "kept");
    EXPECT_EQ (namesIn (folder.get()), juce::StringArray ("empty.vexa", "full.vexa")) << "a temporary file was left behind";
}

//==============================================================================
// The settings file: written by the store, not by the framework's properties file, which
// swapped a cut file in over the user's whole one when the disk filled up.
TEST (SettingsStore, WritesTheFrameworksCompressedFormatByteForByte)
{
    vexa::test::TemporaryFolder folder;
    const auto ours = folder.file ("ours");
    const auto framework = folder.file ("framework");
    const juce::StringPairArray values = [] { juce::StringPairArray v; v.set ("modes", "<MODES/>"); v.set ("ünï", incompressibleText (3000, 1)); return v; }();

    {
        SettingsIn in (ours);
        tarvo::Settings settings;
        settings.getCommonSettings()->getAllProperties().addArray (values);
        settings.getCommonSettings()->setNeedsToBeSaved (true);
    }

    {
        auto options = tarvo::Settings::storageOptions();
        options.folderName = framework.getFullPathName();
        juce::PropertiesFile file (options);
        file.getAllProperties().addArray (values);
        ASSERT_TRUE (file.save());
    }

    EXPECT_TRUE (contentOf (ours.getChildFile ("DRN.conf")) == contentOf (framework.getChildFile ("DRN.conf")));
    EXPECT_EQ (propertiesIn (ours.getChildFile ("DRN.conf")), values);
}
