// What the fuzz targets (tests/fuzz) found, each input cut down to the bytes that matter.
// Every row once crashed or hung the program; now each is refused with the usual message.

#include <gtest/gtest.h>

#include "ModelSupport.h"

namespace
{
    struct Finding
    {
        const char* what;
        std::string bytes;
    };

    double millisecondsFor (const std::function<void()>& work)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        work();
        return juce::Time::getMillisecondCounterHiRes() - start;
    }
}

TEST (FuzzFindings, MappingFiles)
{
    const Finding findings[] =
    {
        // The framework's reader went round in circles for ever: after skipping the
        // instruction it rolled back to it to read the text, and skipped it again.
        { "processing instruction followed by text inside an element (hang)",
          "\n<m>\r<?x\x03?>\x03" },
        { "processing instruction followed by text inside a map (hang)",
          "<map mode=\"usrdef-mcp\"><?x?>text</map>" },
    };

    vexa::test::FreshModel model;
    vexa::test::TemporaryFolder folder;
    const auto file = folder.file ("found.vexa");

    for (const auto& finding : findings)
    {
        SCOPED_TRACE (finding.what);
        ASSERT_TRUE (file.replaceWithData (finding.bytes.data(), finding.bytes.size()));

        juce::Result result = juce::Result::ok();
        // A few bytes read in microseconds: only a reader going round in circles takes ten seconds.
        EXPECT_LT (millisecondsFor ([&] { result = model->openFile (file); }), 10 * 1000.0 * vexa::test::sanitizerSlowdown);
        EXPECT_EQ (result.getErrorMessage(), "Could not load mapping data");
        EXPECT_EQ (model->getCurrentMode().getType(), CtMode::mackie);
    }
}

TEST (FuzzFindings, Catalogues)
{
    const Finding findings[] =
    {
        // The framework's reader took 0xFF as the start of a four-byte character and
        // stepped over the end of the text (a heap overflow under AddressSanitizer).
        { "byte that is not UTF-8 at the end of an unterminated attribute (read past the end)",
          "<f a=\"\xff" },
    };

    for (const auto& finding : findings)
    {
        SCOPED_TRACE (finding.what);
        juce::ValueTree firmwares ("firmwares");
        const auto result = tarvo::Product::readAvailableFirmwares (179, juce::MemoryBlock (finding.bytes.data(), finding.bytes.size()),
                                                                     firmwares);
        EXPECT_EQ (result.getErrorMessage(), "Error connecting to server");
        EXPECT_EQ (firmwares.getNumChildren(), 0);
    }
}
