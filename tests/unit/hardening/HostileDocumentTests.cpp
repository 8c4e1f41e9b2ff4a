// Mapping files are passed around between users and the firmware catalogue comes over the
// network: neither is trusted. Whatever such a document holds (tests/support/HostileDocuments),
// reading it ends, opens no other file, and either loads or is refused with the usual message.

#include <gtest/gtest.h>

#include "FileWatch.h"
#include "HostileDocuments.h"
#include "mapping/MappingRules.h"
#include "ModelSupport.h"

using vexa::test::FileWatch;
using vexa::test::documentText;
using vexa::test::FreshModel;

namespace
{
    /** Reading any of the documents takes well under a second in the plain build (the
        benchmarks in bench/HostileDocumentBench.cpp hold that figure); ten times as long,
        stretched for the sanitizer builds, can only be a reader that went round in circles. */
    constexpr double readerHangGuardMs = 10 * 1000.0 * vexa::test::sanitizerSlowdown;
}

TEST (HostileDocuments, MappingFilesLoadOrAreRefusedAndReadNoOtherFile)
{
    FreshModel model;
    auto& tables = model->getWorkingTables();
    vexa::test::TemporaryFolder folder;
    const auto secret = folder.file ("secret.txt");
    ASSERT_TRUE (secret.replaceWithText ("SECRET-CONTENT"));
    const auto file = folder.file ("shared.vexa");

    if (FileWatch::canTell())
    {
        const FileWatch probe (secret);
        (void) secret.loadFileAsString();
        ASSERT_TRUE (probe.wasTouched()) << "the file watch does not see reads on this machine";
    }

    for (const auto& document : vexa::test::hostileMappingFiles())
    {
        SCOPED_TRACE (document.name);

        model->setCurrentMode (CtMode (CtMode::mackie));
        const auto before = documentText (*model);
        const auto current = model->getCurrentMap().getState();

        const auto content = document.content (secret);
        ASSERT_TRUE (file.replaceWithData (content.getData(), content.getSize()));

        const FileWatch watch (secret);
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto result = model->openFile (file);
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

        EXPECT_LT (elapsed, readerHangGuardMs);
        EXPECT_FALSE (watch.wasTouched()) << "reading the document opened another file";
        EXPECT_FALSE (documentText (*model).contains ("SECRET-CONTENT"));

        if (document.loads)
        {
            EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_EQ (model->getCurrentMode().getType(), CtMode::usrdefMcp);
            EXPECT_EQ (tables.userMcpRows[0][2], 20) << "the loaded map did not reach the working table";
        }
        else
        {
            EXPECT_EQ (result.getErrorMessage(), "Could not load mapping data");
            EXPECT_EQ (model->getCurrentMap().getState(), current) << "a refused file changed the current map";
            EXPECT_TRUE (documentText (*model) == before) << "a refused file changed the document";
        }
    }
}

TEST (HostileDocuments, CataloguesAreReadOrRefused)
{
    for (const auto& catalogue : vexa::test::hostileCatalogues())
    {
        SCOPED_TRACE (catalogue.name);

        const auto content = catalogue.content();
        juce::ValueTree firmwares ("firmwares");
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto result = tarvo::Product::readAvailableFirmwares (179, content, firmwares);
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

        EXPECT_LT (elapsed, readerHangGuardMs);

        if (catalogue.entriesKept < 0)
        {
            EXPECT_EQ (result.getErrorMessage(), "Error connecting to server");
            EXPECT_TRUE (firmwares.hasType ("firmwares") && firmwares.getNumChildren() == 0);
        }
        else
        {
            EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_EQ (firmwares.getNumChildren(), catalogue.entriesKept);
        }
    }
}
