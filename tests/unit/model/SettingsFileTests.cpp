/*
 * Checks what the model writes into the settings files when it is destroyed, and what it reads
 * back at the next start. The whole modes document goes as one line of XML under "modes" in the
 * all-users file. The chosen folder, output and UI scale go into the user's own file, and other
 * keys are kept. The helpers decode and encode the compressed property format directly with zlib.
 * ScopedProgramFolders points both files at test folders, and closing a block that holds a
 * FreshModel is what writes them.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "ModelSupport.h"

// The settings file is read here byte by byte, as the format is documented: the
// four bytes "CPRP", then a zlib stream holding a 32-bit little-endian count and, for
// each property, its key and its value as zero-terminated UTF-8 texts.

namespace
{
    using Properties = std::vector<std::pair<std::string, std::string>>;

    // Inflates in 16 KiB chunks, appending each call's output (buffer size minus the space left),
    // and stops at the first status other than Z_OK. Anything but Z_STREAM_END, for example
    // Z_BUF_ERROR on truncated input, fails the expectation.
    std::string inflateAll (const std::string& compressed)
    {
        z_stream stream {};
        EXPECT_EQ (inflateInit (&stream), Z_OK);
        stream.next_in = (Bytef*) compressed.data();
        stream.avail_in = (uInt) compressed.size();

        std::string out;
        char buffer[16384];
        int status = Z_OK;

        while (status == Z_OK)
        {
            stream.next_out = (Bytef*) buffer;
            stream.avail_out = sizeof (buffer);
            status = inflate (&stream, Z_NO_FLUSH);
            out.append (buffer, sizeof (buffer) - stream.avail_out);
        }

        EXPECT_EQ (status, Z_STREAM_END) << "the stream must be complete";
        inflateEnd (&stream);
        return out;
    }

    std::string deflateAll (const std::string& plain)
    {
        // compressBound gives the largest size the output can need. compress2 writes a zlib stream
        // at level 9 and sets size to the bytes it used, which the resize then trims to.
        uLongf size = compressBound ((uLong) plain.size());
        std::string out (size, '\0');
        EXPECT_EQ (compress2 ((Bytef*) out.data(), &size, (const Bytef*) plain.data(), (uLong) plain.size(), 9), Z_OK);
        out.resize (size);
        return out;
    }

    std::string readBytes (const juce::File& file)
    {
        juce::MemoryBlock data;
        EXPECT_TRUE (file.loadFileAsData (data)) << file.getFullPathName();
        // The bytes are copied into the string as they are, zero bytes included, which the format
        // relies on.
        return { (const char*) data.getData(), data.getSize() };
    }

    // Checks the four-byte "CPRP" header, inflates the rest, reads the 32-bit count, then reads
    // that many key and value pairs. Extra bytes after the last pair fail the test.
    Properties decodeSettingsFile (const juce::File& file)
    {
        const auto bytes = readBytes (file);
        EXPECT_GE (bytes.size(), 4u);
        EXPECT_EQ (bytes.substr (0, 4), "CPRP");

        const auto plain = inflateAll (bytes.substr (4));
        EXPECT_GE (plain.size(), 4u);
        const auto* p = (const unsigned char*) plain.data();
        // Assembled little-endian, so the bytes 03 00 00 00 give a count of 3.
        const auto count = (uint32_t) p[0] | ((uint32_t) p[1] << 8) | ((uint32_t) p[2] << 16) | ((uint32_t) p[3] << 24);

        Properties properties;
        std::size_t pos = 4;

        // Returns the text up to the next zero byte and moves pos past that terminator, so
        // successive calls read key, value, key, and so on.
        auto nextText = [&]
        {
            const auto end = plain.find ('\0', pos);
            EXPECT_NE (end, std::string::npos);
            auto text = plain.substr (pos, end - pos);
            pos = end + 1;
            return text;
        };

        for (uint32_t i = 0; i < count; ++i)
        {
            auto key = nextText();
            properties.emplace_back (key, nextText());
        }

        // If pos ends short of the size, bytes follow the last counted property.
        EXPECT_EQ (pos, plain.size()) << "nothing after the last property";
        return properties;
    }

    // The inverse of decodeSettingsFile: a four-byte little-endian count, then each key and value
    // ending in a zero byte, all deflated behind "CPRP". Three properties give the count bytes 03
    // 00 00 00.
    void writeSettingsFile (const juce::File& file, const Properties& properties)
    {
        std::string plain (4, '\0');
        const auto count = (uint32_t) properties.size();
        for (int i = 0; i < 4; ++i)
            plain[(size_t) i] = (char) ((count >> (8 * i)) & 0xff);

        for (const auto& [key, value] : properties)
        {
            plain += key;
            plain += '\0';
            plain += value;
            plain += '\0';
        }

        const auto bytes = "CPRP" + deflateAll (plain);
        // The settings folder is created first so that writing works when it does not exist yet.
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
    }

    // Returns a pointer to the value of the first matching key, or nullptr. It points into the
    // vector, so it stays valid only while that vector lives.
    const std::string* find (const Properties& properties, const std::string& key)
    {
        for (const auto& [k, v] : properties)
            if (k == key)
                return &v;

        return nullptr;
    }
}

TEST (SettingsFile, QuittingWritesTheWholeDocumentUnderModes)
{
    // The inner block's closing brace destroys the model, and that is when the settings file gets
    // written.
    vexa::test::ScopedProgramFolders settings;
    { vexa::test::FreshModel model; }

    const auto properties = decodeSettingsFile (settings.allUsersFile());
    ASSERT_EQ (properties.size(), 1u);
    ASSERT_EQ (properties[0].first, "modes");

    const auto& text = properties[0].second;
    // The stored document has no XML declaration and no line breaks; it is the root modes element
    // written in one line.
    EXPECT_EQ (text.find ("<?xml"), std::string::npos) << "no declaration";
    EXPECT_EQ (text.find_first_of ("\r\n"), std::string::npos) << "one line";
    // rfind with start 0 tests whether the text begins with the given prefix. The control values
    // are 0 because nothing was regenerated.
    EXPECT_EQ (text.rfind ("<modes current=\"mackie\"><map mode=\"mackie\" name=\"Mackie\" protocol=\"0\" mck=\"midi-values\"><controls>"
                           "<control id=\"1\" kind=\"button\" type=\"note\" chan=\"1\" value=\"0\" value1=\"0\" value2=\"0\"/>", 0), 0u)
        << text.substr (0, 300);

    const auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));
    ASSERT_NE (xml, nullptr);
    const auto document = juce::ValueTree::fromXml (*xml);
    ASSERT_EQ (document.getNumChildren(), 5);
    EXPECT_EQ (document.getChild (4)[Tags::mode].toString(), "usrdef-hui");
    // The Pro Tools map (child 2) holds 87 controls.
    EXPECT_EQ (document.getChild (2).getChildWithName (Tags::controls).getNumChildren(), 87);
}

TEST (SettingsFile, KeepsOtherKeysAndReplacesTheOldDocument)
{
    vexa::test::ScopedProgramFolders settings;
    // The earlier "modes" entry is a placeholder, and the other two keys must come through
    // unchanged, including the non-ASCII UTF-8 bytes in "zz".
    writeSettingsFile (settings.allUsersFile(), { { "window", "12 34" }, { "modes", "<old/>" }, { "zz", "\xc3\xa9t\xc3\xa9" } });

    {
        vexa::test::FreshModel model;
        model->setCurrentMode (CtMode (2));
        // The edit is made straight on the tree with no undo step, yet it still reaches the file,
        // because the document is written as it stands at destruction.
        model->getCurrentMap().getControlById (3).setProperty (Tags::value, 99, nullptr);
    }

    const auto properties = decodeSettingsFile (settings.allUsersFile());
    ASSERT_EQ (properties.size(), 3u);
    ASSERT_NE (find (properties, "window"), nullptr);
    EXPECT_EQ (*find (properties, "window"), "12 34");
    EXPECT_EQ (*find (properties, "zz"), "\xc3\xa9t\xc3\xa9");

    const auto& modes = *find (properties, "modes");
    EXPECT_EQ (modes.rfind ("<modes current=\"pro-tools\">", 0), 0u) << "the document as it was at the end";
    EXPECT_NE (modes.find ("<control id=\"3\" kind=\"button\" type=\"note\" chan=\"1\" value=\"99\""), std::string::npos);
}

TEST (SettingsFile, TheChoosersFolderAndTheOutputComeBackUnderKeysOfTheirOwn)
{
    vexa::test::ScopedProgramFolders settings;
    vexa::test::TemporaryFolder maps;
    {
        vexa::test::FreshModel model;
        // With no stored folder, the last folder starts at the home folder.
        EXPECT_EQ (model->getLastFolder(), settings.home());
        model->setLastFolder (maps.get());
        model->setCurrentOutputDevice ("Dorren Zave MIDI 1");
        model->setUiScalePercent (150);
    }

    // They belong to this user: in the user's own file, beside nothing of the document.
    const auto own = decodeSettingsFile (settings.userFile());
    ASSERT_NE (find (own, "lastFolder"), nullptr);
    EXPECT_EQ (*find (own, "lastFolder"), maps.get().getFullPathName().toStdString());
    ASSERT_NE (find (own, "midiOutput"), nullptr);
    EXPECT_EQ (*find (own, "midiOutput"), "Dorren Zave MIDI 1");
    ASSERT_NE (find (own, "uiScale"), nullptr);
    EXPECT_EQ (*find (own, "uiScale"), "150");

    const auto allUsers = decodeSettingsFile (settings.allUsersFile());
    ASSERT_NE (find (allUsers, "modes"), nullptr);
    for (const char* key : { "lastFolder", "midiOutput", "uiScale" })
        EXPECT_EQ (find (allUsers, key), nullptr) << key << " must not reach the all-users file";

    {
        vexa::test::FreshModel model;
        EXPECT_EQ (model->getLastFolder(), maps.get());
        EXPECT_EQ (model->getRememberedOutput(), "Dorren Zave MIDI 1");
        EXPECT_EQ (model->getUiScalePercent(), 150);
        // The output is only remembered; it becomes the current device again only when Send Data
        // finds it listed.
        EXPECT_EQ (model->getCurrentOutputDevice(), "") << "chosen again only when Send Data finds it listed";
    }

    // A folder that went away, or a stored text that is no absolute path, means home again.
   #if JUCE_WINDOWS
    const char* const missingFolder = "C:\\no\\such\\folder\\anywhere";
   #else
    const char* const missingFolder = "/no/such/folder/anywhere";
   #endif

    // Each stored value is written alone into the user's file; a relative path and an absent
    // folder both give the home folder.
    for (const char* stored : { "relative/maps", missingFolder })
    {
        writeSettingsFile (settings.userFile(), { { "lastFolder", stored } });
        vexa::test::FreshModel model;
        EXPECT_EQ (model->getLastFolder(), settings.home()) << stored;
    }
}

// The keys lastFolder, midiOutput and uiScale are read only from the user's file, so copies in the
// all-users file are ignored. A UI scale of 0 means none was stored.
TEST (SettingsFile, AnotherUsersFolderOutputAndSizeInTheAllUsersFileAreNeverTaken)
{
    // As on a machine where another account ran the editor when these keys still went
    // into the all-users file: its folder, its output and its size are there.
    vexa::test::ScopedProgramFolders settings;
    vexa::test::TemporaryFolder othersMaps;
    writeSettingsFile (settings.allUsersFile(), { { "lastFolder", othersMaps.get().getFullPathName().toStdString() },
                                                  { "midiOutput", "Another user's synth" },
                                                  { "uiScale", "300" },
                                                  { "modes", "<old/>" } });
    {
        vexa::test::FreshModel model;
        EXPECT_EQ (model->getLastFolder(), settings.home());
        EXPECT_EQ (model->getRememberedOutput(), "");
        EXPECT_EQ (model->getUiScalePercent(), 0);
    }

    // Ending replaces only the document there, and writes nothing of the other user's
    // into this user's file.
    const auto allUsers = decodeSettingsFile (settings.allUsersFile());
    ASSERT_NE (find (allUsers, "modes"), nullptr);
    EXPECT_NE (*find (allUsers, "modes"), "<old/>");
    // Only "modes" is replaced there; the other account's output entry is left in place.
    EXPECT_EQ (*find (allUsers, "midiOutput"), "Another user's synth");

    // The user's file may not exist at all; if it does, any key in it fails the test.
    if (settings.userFile().existsAsFile())
        for (const auto& [key, value] : decodeSettingsFile (settings.userFile()))
            ADD_FAILURE() << "the user's file took " << key << " = " << value;
}

// The document is written at the end but not read at the next start, so the new model begins in
// mode 0 with control 1 of the HUI map at 0.
TEST (SettingsFile, NothingIsReadBackAtTheNextStart)
{
    vexa::test::ScopedProgramFolders settings;
    {
        vexa::test::FreshModel model;
        model->setCurrentMode (CtMode (4));
        model->getCurrentMap().getControlById (1).setProperty (Tags::value, 5, nullptr);
    }

    vexa::test::FreshModel model;
    EXPECT_EQ (model->getCurrentMode().getType(), 0);
    EXPECT_EQ ((int) model->getModes().getChild (4).getChildWithName (Tags::controls).getChild (0)[Tags::value], 0);
}

TEST (SettingsFile, StoredForAllUsersUnderTarvoDrn)
{
    // Expects compressed binary storage shared by all users, case-sensitive keys, saving allowed
    // after a 3000 ms delay, and no process lock.
    const auto options = tarvo::Settings::storageOptions();
    EXPECT_EQ (options.applicationName, "DRN");
    EXPECT_EQ (options.filenameSuffix, ".conf");
    EXPECT_EQ (options.osxLibrarySubFolder, "Application Support");
    EXPECT_TRUE (options.commonToAllUsers);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsCompressedBinary);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.doNotSave);
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_EQ (options.processLock, nullptr);

    // Without the tests' folders the framework's own locations apply (nothing is written here).
    const auto testFolders = tarvo::ProgramFolders::getOverride();
    // The override is cleared only long enough to compute the default paths. It is set back before
    // any check, so the later tests keep writing into their own folders.
    tarvo::ProgramFolders::setOverride (std::nullopt);
    const auto allUsersFile = tarvo::Settings::fileFor (true);
    const auto userFile = tarvo::Settings::fileFor (false);
    const auto home = tarvo::ProgramFolders::current().home;
    tarvo::ProgramFolders::setOverride (testFolders);

    EXPECT_EQ (options.folderName, "Tarvo/DRN");
   #if JUCE_LINUX
    EXPECT_EQ (allUsersFile.getFullPathName(), "/var/Tarvo/DRN/DRN.conf");
    EXPECT_EQ (userFile, juce::File ("~/Tarvo/DRN/DRN.conf"));
   #elif JUCE_MAC
    EXPECT_EQ (allUsersFile.getFullPathName(), "/Library/Application Support/Tarvo/DRN/DRN.conf");
   #elif JUCE_WINDOWS
    // The all-users folder (ProgramData) and the user's roaming folder (AppData\Roaming).
    EXPECT_EQ (allUsersFile, juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory).getChildFile ("Tarvo/DRN/DRN.conf"));
    EXPECT_EQ (userFile, juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Tarvo/DRN/DRN.conf"));
   #endif
    EXPECT_EQ (home, juce::File::getSpecialLocation (juce::File::userHomeDirectory));

    ASSERT_TRUE (testFolders.has_value()) << "every test run keeps its files in folders of its own";
    // With the override set, each settings file sits in the matching override folder under the
    // same file name.
    EXPECT_EQ (tarvo::Settings::fileFor (true), testFolders->allUsersSettings.getChildFile ("DRN.conf"));
    EXPECT_EQ (tarvo::Settings::fileFor (false), testFolders->userSettings.getChildFile ("DRN.conf"));
}
