// vexa-cli monitor, run as the separate program it is: the simulated Dorren Zave takes
// the file's map, its hand presses controls, and every message it sends comes out
// decoded and named on a line of its own.
#include <gtest/gtest.h>

#include "CliRun.h"
#include "mapping/MappingRules.h"
#include "ModelSupport.h"

using vexa::test::FreshModel;
using vexa::test::runCli;
using vexa::test::TemporaryFolder;

namespace
{
    juce::File saveFactoryMap (const TemporaryFolder& folder, CtMode mode)
    {
        FreshModel model;
        model->setCurrentMode (mode);
        MappingRules::regenerateMap (model->getWorkingTables(), model->getCurrentMap(), SurfacePage());
        const auto file = folder.file (mode.getSlug() + ".vexa");
        EXPECT_TRUE (model->saveCurrentMapping (file).wasOk());
        return file;
    }
}

TEST (MonitorCli, PressedControlsOfTheSimulatedDeviceComeOutNamed)
{
    TemporaryFolder folder;
    const auto file = saveFactoryMap (folder, CtMode (CtMode::proTools));

    const auto run = runCli (folder, { "monitor", file.getFileName(), "--simulate", "--press", "11", "--press", "87" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto lines = juce::StringArray::fromLines (run.out.trimEnd());
    ASSERT_EQ (lines.size(), 1 + 4 + 2) << run.out;   // header, a switch's zone/port twice, the fader's two halves
    EXPECT_TRUE (lines[0].startsWith ("Uploaded Pro Tools to the simulated Dorren Zave")) << lines[0];
    EXPECT_TRUE (lines[1].contains ("  in   B0 0F 18 ")) << lines[1];
    EXPECT_TRUE (lines[2].contains ("HUI port 5 pressed (zone 24: Touch)  ->  #11 Channel button 3, layer 2 [Touch]")) << lines[2];
    EXPECT_TRUE (lines[4].contains ("released")) << lines[4];
    EXPECT_TRUE (lines[5].contains ("HUI fader 1 high, value 64  ->  #87 Fader")) << lines[5];
}

TEST (MonitorCli, BadLinesAreRefused)
{
    TemporaryFolder folder;
    const auto file = saveFactoryMap (folder, CtMode (CtMode::mackie));

    EXPECT_EQ (runCli (folder, { "monitor" }).exitCode, 2);                                         // neither --port nor --simulate
    EXPECT_EQ (runCli (folder, { "monitor", "--simulate" }).exitCode, 2);                            // nothing to upload
    EXPECT_EQ (runCli (folder, { "monitor", file.getFileName(), "--press", "5" }).exitCode, 2);      // --press needs --simulate
    EXPECT_EQ (runCli (folder, { "monitor", file.getFileName(), "--simulate", "--press", "88" }).exitCode, 2);

    const auto noInput = runCli (folder, { "monitor", "--port", "No Such Output" });
    EXPECT_EQ (noInput.exitCode, 1);
    EXPECT_TRUE (noInput.err.endsWith ("No input found for No Such Output\n")) << noInput.err;
}
