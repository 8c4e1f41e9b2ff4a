#pragma once

#include <gtest/gtest.h>

#include "FirmwareServer.h"
#include "TestSupport.h"

namespace vexa::test
{

/** One firmware server for a whole test suite; each test serves the files of a folder
    of its own and points the catalogue client at that folder. */
class CatalogueTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        root = std::make_unique<TemporaryFolder>();
        server = std::make_unique<FirmwareServer> (root->get());
    }

    static void TearDownTestSuite()
    {
        server.reset();
        root.reset();
    }

    void SetUp() override
    {
        ASSERT_TRUE (server->isRunning());
        folderName = juce::String (::testing::UnitTest::GetInstance()->current_test_info()->name())
                         .replaceCharacter ('/', '_') + "/";
        folder().createDirectory();
        pointAt (folderName);
    }

    juce::File folder() const                             { return root->file (folderName); }
    /** Writes a file into this test's folder. */
    void serve (const juce::String& name, const juce::String& text) const { folder().getChildFile (name).replaceWithText (text); }
    /** The base address with path prefixes (e.g. "status/404/") in front of this test's folder. */
    juce::String base (const juce::String& prefixes = {}) const { return server->baseAddress (prefixes + folderName); }
    /** Points the client at this test's folder, behind the given prefixes. */
    void pointAt (const juce::String& basePath)           { address.reset(); address = std::make_unique<tarvo::FirmwareServerAddress::ScopedOverride> (server->baseAddress (basePath)); }
    void pointAtPrefixed (const juce::String& prefixes)   { pointAt (prefixes + folderName); }
    void pointAtNothing()                                  { address.reset(); address = std::make_unique<tarvo::FirmwareServerAddress::ScopedOverride> (FirmwareServer::refusingAddress()); }
    /** Requests that reached this test's file (with these prefixes in front of the folder). */
    int requests (const juce::String& file, const juce::String& prefixes = {}) const { return server->requestCount (prefixes + folderName + file); }

    static inline std::unique_ptr<TemporaryFolder> root;
    static inline std::unique_ptr<FirmwareServer> server;
    juce::String folderName;
    std::unique_ptr<tarvo::FirmwareServerAddress::ScopedOverride> address;
};

} // namespace vexa::test
