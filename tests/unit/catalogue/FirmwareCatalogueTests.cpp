// The catalogue client against a real HTTP server on 127.0.0.1: reachability, which
// catalogue a product reads, filtering, and each failure.
#include "CatalogueFixture.h"

namespace
{
    using vexa::test::CatalogueTest;

    // Five entries: two for 179 under different element names, one for 26, one whose pid 1790
    // merely starts with "179", and one with no pid. Filtering for 179 should keep exactly
    // "DorrenZuza" and "DorrenZuza beta", in document order.
    const char* const catalogueFor179and26 =
        "<?xml version=\"1.0\"?>\n"
        "<catalogue>\n"
        "  <firmware pid=\"179\" name=\"DorrenZuza\" version=\"1.02\" fw=\"dz/dz-102.bin\" notes=\"kept\"/>\n"
        "  <firmware pid=\"26\" name=\"Other\" version=\"2.00\" fw=\"other/o-200.bin\"/>\n"
        "  <release pid=\"179\" name=\"DorrenZuza beta\" version=\"1.10b\" fw=\"dz/dz-110b.bin\"/>\n"
        "  <firmware pid=\"1790\" name=\"Not this one\" version=\"9\" fw=\"x.bin\"/>\n"
        "  <firmware name=\"No pid\" version=\"1\" fw=\"y.bin\"/>\n"
        "</catalogue>\n";

    // Collects each child's "name" attribute in order, so one assertion checks both which entries
    // survived and their order.
    juce::StringArray entryNames (const juce::ValueTree& tree)
    {
        juce::StringArray names;
        for (const auto& entry : tree)
            names.add (entry["name"].toString());
        return names;
    }

    // Uses the high-resolution millisecond counter, so start must come from the same counter.
    double millisecondsSince (double start) { return juce::Time::getMillisecondCounterHiRes() - start; }
}

//==============================================================================
// Reachability: up to 3 attempts, only a 2xx status counts, up to 5 redirects followed.
struct ReachabilityCase
{
    // As the cases use them, "status/N/" makes the server answer status N, "redirect/N/" redirects
    // N times and "slow/N/" answers after N ms.
    const char* prefixes;   // in front of the test's folder
    const char* file;
    bool reachable;
    // Counted only at the exact prefixed path, so a redirect's earlier hops are not included; e.g.
    // "redirect/5/" reaches it once.
    int attempts;           // requests that reached the address asked for

    // Gives gtest a readable label for a failing case instead of a byte dump.
    friend void PrintTo (const ReachabilityCase& c, std::ostream* os) { *os << c.prefixes << c.file; }
};

class Reachability : public CatalogueTest, public ::testing::WithParamInterface<ReachabilityCase> {};

TEST_P (Reachability, OnlyA2xxAnswerCountsAndFailuresAreTriedThreeTimes)
{
    // Each case checks two things: the verdict, and how many requests reached the server, which
    // shows whether a failure was retried.
    const auto c = GetParam();
    serve ("firmware.xml", "<firmwares/>");

    EXPECT_EQ (tarvo::Network::canConnectToWebsite (juce::URL (base (c.prefixes) + c.file)), c.reachable);
    EXPECT_EQ (requests (c.file, c.prefixes), c.attempts);
}

// Rows sit on the boundaries: 201 and 299 count, 300 does not; five redirects pass and a sixth
// fails; a 300 ms delay is still within the time-out.
INSTANTIATE_TEST_SUITE_P (Answers, Reachability, ::testing::Values (
    ReachabilityCase { "",            "firmware.xml", true,  1 },
    ReachabilityCase { "",            "missing.xml",  false, 3 },   // 404 from the server
    ReachabilityCase { "status/404/", "firmware.xml", false, 3 },
    ReachabilityCase { "status/500/", "firmware.xml", false, 3 },
    ReachabilityCase { "status/201/", "firmware.xml", true,  1 },
    ReachabilityCase { "status/299/", "firmware.xml", true,  1 },
    ReachabilityCase { "status/300/", "firmware.xml", false, 3 },   // a 3xx without a place to go
    ReachabilityCase { "redirect/1/", "firmware.xml", true,  1 },
    ReachabilityCase { "redirect/5/", "firmware.xml", true,  1 },
    ReachabilityCase { "redirect/6/", "firmware.xml", false, 3 },   // one hop too many
    ReachabilityCase { "slow/300/",   "firmware.xml", true,  1 }),
    [] (const auto& info)
    {
        // gtest names allow only letters, digits and underscores, e.g. "redirect/6/" and
        // "firmware.xml" become "redirect_6_firmwarexml" once the dot is dropped.
        return (juce::String (info.param.prefixes).replaceCharacter ('/', '_') + info.param.file)
                   .retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789_").toStdString();
    });

TEST_F (CatalogueTest, ARefusedConnectionIsTriedThreeTimesWithoutWaitingForTimeOuts)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    // Nothing listens at refusingAddress, so each attempt fails at once rather than timing out.
    EXPECT_FALSE (tarvo::Network::canConnectToWebsite (juce::URL (vexa::test::FirmwareServer::refusingAddress() + "firmware.xml")));
    // Three refusals and two pauses of 50 ms, about a tenth of a second: even on a busy
    // machine far below a single connection time-out, which a client that waited for one
    // would spend at least.
    EXPECT_GE (millisecondsSince (start), 100.0);
    // An upper bound of one reachability time-out shows that no attempt sat waiting for one.
    EXPECT_LT (millisecondsSince (start), (double) tarvo::Network::reachabilityTimeoutMs);
}

TEST_F (CatalogueTest, AServerSlowerThanTheConnectionTimeOutIsUnreachable)
{
    serve ("firmware.xml", "<firmwares/>");

    const auto start = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (tarvo::Network::canConnectToWebsite (juce::URL (base ("slow/3500/") + "firmware.xml")));
    // Three requests arrived, so each attempt was made and abandoned rather than the first one
    // hanging.
    EXPECT_EQ (requests ("firmware.xml", "slow/3500/"), 3);
    // The server answers "200" after 3.5 s, so "unreachable" already says that every
    // attempt gave up at its time-out of 2 s; the limit, ten times those 6 s, is a hang guard.
    EXPECT_LT (millisecondsSince (start), 10 * 3 * (double) tarvo::Network::reachabilityTimeoutMs);
}

//==============================================================================
// Which catalogue a product reads.
struct CatalogueFileCase
{
    int productId;
    const char* file;

    friend void PrintTo (const CatalogueFileCase& c, std::ostream* os) { *os << c.productId << " reads " << c.file; }
};

class CatalogueFile : public CatalogueTest, public ::testing::WithParamInterface<CatalogueFileCase> {};

// Both catalogues are served and each entry is named after the file it came from, so the single
// surviving name shows which file was read.
TEST_P (CatalogueFile, TwoOlderModelsReadTheSpecialCatalogue)
{
    const auto c = GetParam();
    // Builds a one-entry catalogue whose pid is the case's product, so the entry survives
    // filtering in whichever file is read.
    const auto entries = [&] (const char* source)
    {
        return juce::String ("<firmwares>")
             + "<fw pid=\"" + juce::String (c.productId) + "\" name=\"" + source + "\" version=\"1\" fw=\"a.bin\"/>"
             + "</firmwares>";
    };
    serve ("firmware.xml", entries ("firmware.xml"));
    serve ("firmware-special.xml", entries ("firmware-special.xml"));

    juce::ValueTree firmwares ("firmwares");
    EXPECT_TRUE (tarvo::Product::fetchAvailableFirmwares (c.productId, firmwares).wasOk());
    EXPECT_EQ (entryNames (firmwares), juce::StringArray (c.file));

    const juce::String other = juce::String (c.file) == "firmware.xml" ? "firmware-special.xml" : "firmware.xml";
    // Two requests to the chosen file: the reachability check first, then the actual read; the
    // other file must see none.
    EXPECT_EQ (requests (c.file), 2) << "one reachability test, one read";
    EXPECT_EQ (requests (other), 0);
}

// 94 and 130 read the special catalogue; every other accepted id, including 0, reads the standard
// one (unlike -1 and 2000, which the failure cases reject).
INSTANTIATE_TEST_SUITE_P (Products, CatalogueFile, ::testing::Values (
    CatalogueFileCase { 94,  "firmware-special.xml" },
    CatalogueFileCase { 130, "firmware-special.xml" },
    CatalogueFileCase { 179, "firmware.xml" },
    CatalogueFileCase { 95,  "firmware.xml" },
    CatalogueFileCase { 0,   "firmware.xml" }),
    [] (const auto& info) { return "product_" + std::to_string (info.param.productId); });

//==============================================================================
TEST_F (CatalogueTest, KeepsTheProductsEntriesInTheirOrderWithEveryAttribute)
{
    serve ("firmware.xml", catalogueFor179and26);

    juce::ValueTree firmwares ("firmwares");
    // On success the tree is replaced by the document's root, keeping only the children whose pid
    // equals the product id.
    const auto result = tarvo::Product::fetchAvailableFirmwares (179, firmwares);

    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (firmwares.getType().toString(), "catalogue") << "the document's root becomes the tree";
    ASSERT_EQ (entryNames (firmwares), juce::StringArray ("DorrenZuza", "DorrenZuza beta"));

    const auto first = firmwares.getChild (0);
    EXPECT_EQ (first.getType().toString(), "firmware");
    // The second entry matches by pid alone, although its element is named differently.
    EXPECT_EQ (firmwares.getChild (1).getType().toString(), "release") << "any element name is an entry";
    EXPECT_EQ (first["version"].toString(), "1.02");
    EXPECT_EQ (first["fw"].toString(), "dz/dz-102.bin");
    EXPECT_EQ (first["notes"].toString(), "kept");
    // pid is compared and kept as the text "179", not turned into a number.
    EXPECT_TRUE (first["pid"].isString()) << "attributes stay text";
}

TEST_F (CatalogueTest, FollowsRedirectsAndWaitsForASlowAnswer)
{
    serve ("firmware.xml", catalogueFor179and26);

    // Two routes to the same catalogue; each pointAtPrefixed replaces the previous override before
    // the next fetch.
    for (const auto* prefixes : { "redirect/5/", "slow/400/" })
    {
        SCOPED_TRACE (prefixes);
        pointAtPrefixed (prefixes);
        juce::ValueTree firmwares ("firmwares");
        EXPECT_TRUE (tarvo::Product::fetchAvailableFirmwares (179, firmwares).wasOk());
        EXPECT_EQ (firmwares.getNumChildren(), 2);
    }
}

//==============================================================================
// Failures: the message, and what becomes of the tree.
struct FailureCase
{
    const char* label;
    int productId;
    // With nullptr, firmware.xml is never written, so the server has nothing to return for it.
    const char* catalogue;     // served as firmware.xml; nullptr serves nothing
    const char* prefixes;      // in front of the test's folder in the base address
    bool refusingServer;
    const char* message;
    // 0 or more: the fetch replaced the tree and left that many entries.
    int entriesLeft;           // -1: the tree is left exactly as it was

    friend void PrintTo (const FailureCase& c, std::ostream* os) { *os << c.label; }
};

class FetchFailure : public CatalogueTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P (FetchFailure, ReportsItsMessage)
{
    const auto c = GetParam();
    if (c.catalogue != nullptr)
        serve ("firmware.xml", c.catalogue);
    // The prefixed override is installed first, and pointAtNothing then replaces it for refusing
    // cases, since it resets address before creating its own.
    pointAtPrefixed (c.prefixes);
    if (c.refusingServer)
        pointAtNothing();

    juce::ValueTree firmwares ("firmwares");
    // The "left" child marks the original tree, and a ValueTree copy shares its object, so before
    // equals firmwares only while firmwares still refers to that same object.
    firmwares.appendChild (juce::ValueTree ("left"), nullptr);
    const auto before = firmwares;

    const auto result = tarvo::Product::fetchAvailableFirmwares (c.productId, firmwares);

    EXPECT_TRUE (result.failed());
    EXPECT_EQ (result.getErrorMessage(), c.message);

    // A negative count means the tree must be untouched: the same object, still holding the one
    // "left" child.
    if (c.entriesLeft < 0)
    {
        EXPECT_EQ (firmwares, before);
        EXPECT_EQ (firmwares.getNumChildren(), 1);
    }
    else
    {
        EXPECT_TRUE (firmwares.isValid());
        EXPECT_EQ (firmwares.getNumChildren(), c.entriesLeft);
    }
}

// Ids the client does not know fail with "Unknown product"; server-side failures give "currently
// unavailable"; an unparsable or empty body gives "Error connecting to server"; a parsed document
// without a match leaves its empty root.
INSTANTIATE_TEST_SUITE_P (Cases, FetchFailure, ::testing::Values (
    FailureCase { "negative id", -1, catalogueFor179and26, "", false,
                  "Cannot fetch firmware details for Unknown product", -1 },
    FailureCase { "unknown product", 2000, catalogueFor179and26, "", false,
                  "Cannot fetch firmware details for Unknown product", -1 },
    FailureCase { "server refuses", 179, catalogueFor179and26, "", true,
                  "The firmware server is currently unavailable.", -1 },
    FailureCase { "no catalogue", 179, nullptr, "", false,
                  "The firmware server is currently unavailable.", -1 },
    FailureCase { "error status", 179, catalogueFor179and26, "status/503/", false,
                  "The firmware server is currently unavailable.", -1 },
    FailureCase { "too many redirects", 179, catalogueFor179and26, "redirect/6/", false,
                  "The firmware server is currently unavailable.", -1 },
    FailureCase { "malformed", 179, "<catalogue><firmware pid=\"179\" name=\"x\"</catalogue>", "", false,
                  "Error connecting to server", -1 },
    FailureCase { "empty body", 179, "", "", false,
                  "Error connecting to server", -1 },
    FailureCase { "empty catalogue", 179, "<firmwares/>", "", false,
                  "No firmware matches in the server, please try again manually!", 0 },
    FailureCase { "other products", 27, catalogueFor179and26, "", false,
                  "No firmware matches in the server, please try again manually!", 0 }),
    [] (const auto& info) { return juce::String (info.param.label).replaceCharacter (' ', '_').toStdString(); });

TEST_F (CatalogueTest, AnUnknownProductNeverTouchesTheNetwork)
{
    serve ("firmware.xml", catalogueFor179and26);

    // Includes -179, so a negated known id does not count as known either.
    for (const int id : { -1, -179, 2000 })
    {
        juce::ValueTree firmwares ("firmwares");
        EXPECT_TRUE (tarvo::Product::fetchAvailableFirmwares (id, firmwares).failed());
    }

    // No request reached either catalogue, so the id is rejected before the reachability check.
    EXPECT_EQ (requests ("firmware.xml"), 0);
    EXPECT_EQ (requests ("firmware-special.xml"), 0);
}

TEST_F (CatalogueTest, AnInvalidDestinationIsRefusedAndLeftInvalid)
{
    serve ("firmware.xml", catalogueFor179and26);

    // A default-constructed ValueTree is invalid, and the fetch must not replace it even though
    // the server would answer.
    juce::ValueTree firmwares;
    const auto result = tarvo::Product::fetchAvailableFirmwares (179, firmwares);

    EXPECT_EQ (result.getErrorMessage(), "Could not read server response");
    EXPECT_FALSE (firmwares.isValid());
}

TEST_F (CatalogueTest, NoMatchLeavesTheDocumentsRootWithoutEntries)
{
    serve ("firmware.xml", catalogueFor179and26);

    juce::ValueTree firmwares ("firmwares");
    // 27 appears in no entry, so nothing matches; the tree still becomes the document's root with
    // no children.
    EXPECT_TRUE (tarvo::Product::fetchAvailableFirmwares (27, firmwares).failed());
    EXPECT_EQ (firmwares.getType().toString(), "catalogue");
    EXPECT_EQ (firmwares.getNumChildren(), 0);
}

//==============================================================================
TEST (FirmwareServerAddress, TheMakersServerUnlessOverriddenInNestedScopes)
{
    // With no override, resolve appends the relative path to the default base.
    EXPECT_EQ (tarvo::FirmwareServerAddress::get(), "https://firmware.tarvo.example/");
    EXPECT_EQ (tarvo::FirmwareServerAddress::resolve ("dz/a.bin").toString (false), "https://firmware.tarvo.example/dz/a.bin");
    {
        tarvo::FirmwareServerAddress::ScopedOverride outer ("http://127.0.0.1:1/a");
        // A trailing slash is added to an override that lacks one, so "…:1/a" reads back as
        // "…:1/a/".
        EXPECT_EQ (tarvo::FirmwareServerAddress::get(), "http://127.0.0.1:1/a/");
        {
            tarvo::FirmwareServerAddress::ScopedOverride inner ("http://127.0.0.1:2/");
            EXPECT_EQ (tarvo::FirmwareServerAddress::get(), "http://127.0.0.1:2/");
        }
        // Leaving the inner scope restores the outer override, and leaving both restores the
        // default.
        EXPECT_EQ (tarvo::FirmwareServerAddress::get(), "http://127.0.0.1:1/a/");
    }
    EXPECT_EQ (tarvo::FirmwareServerAddress::get(), "https://firmware.tarvo.example/");
}
