#pragma once

// What the tests of saving onto a disk that fails share: the map being saved, the file the
// user saved earlier, and the settings store pointed at a folder of the test's.

#include <gtest/gtest.h>

#include "ModelSupport.h"

namespace vexa::test::diskfaults
{
    inline juce::MemoryBlock contentOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return block;
    }

    inline juce::StringArray namesIn (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            names.add (entry.getFile().getFileName());
        names.sort (false);
        return names;
    }

    class DiskFaults : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // A map that differs from the one on disk, so that a half-written save would show.
            model->setCurrentMode (CtMode (CtMode::usrdefMcp));
            model->getCurrentMap().getControlById (1).setProperty (Tags::value, 99, nullptr);
        }

        /** What the user saved earlier: a mapping file of another map. */
        juce::MemoryBlock existingFile() const
        {
            const juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<map mode=\"logic\" name=\"Logic Pro\" protocol=\"0\">\r\n"
                                      "  <controls>\r\n" + juce::String::repeatedString ("    <control id=\"1\" kind=\"button\" type=\"note\" chan=\"1\" value=\"50\"/>\r\n", 40)
                                      + "  </controls>\r\n</map>\r\n";
            return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
        }

        FreshModel model;
        vexa::test::TemporaryFolder folder;
    };

    //==============================================================================
    /** Text that does not compress: settings files of a given size on disk. */
    inline juce::String incompressibleText (int characters, int seed)
    {
        juce::Random random (seed);
        juce::String text;
        text.preallocateBytes ((size_t) characters);

        for (int i = 0; i < characters; ++i)
            text << juce::String::charToString ((juce::juce_wchar) ('!' + random.nextInt (90)));

        return text;
    }

    /** Points the settings store at the folder while it lives: the all-users and the
        user's file are both the one file there, so that the store has no other file to
        fall back on when it cannot write it. */
    struct SettingsIn
    {
        explicit SettingsIn (const juce::File& folder) : previous (tarvo::ProgramFolders::getOverride())
        {
            auto folders = tarvo::ProgramFolders::current();
            folders.allUsersSettings = folder;
            folders.userSettings = folder;
            tarvo::ProgramFolders::setOverride (folders);
        }

        ~SettingsIn() { tarvo::ProgramFolders::setOverride (previous); }

        std::optional<tarvo::ProgramFolders> previous;
    };

    /** What the framework reads from a settings file. */
    inline juce::StringPairArray propertiesIn (const juce::File& file)
    {
        auto options = tarvo::Settings::storageOptions();
        options.doNotSave = true;
        options.folderName = file.getParentDirectory().getFullPathName();
        return juce::PropertiesFile (options).getAllProperties();
    }
} // namespace vexa::test::diskfaults
