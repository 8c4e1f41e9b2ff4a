// Mapping files are passed around between users and the firmware catalogue comes over the
// network: neither is trusted. Whatever such a document holds, reading it ends within a
// second, opens no other file, and either loads or is refused with the usual message.

#include <gtest/gtest.h>

#include "mapping/Arrays.h"
#include "ModelSupport.h"

#if JUCE_LINUX
 #include <sys/inotify.h>
 #include <unistd.h>
#endif

using vexa::test::FreshModel;

namespace
{
    // Reading any of these documents takes well under a second (the figure belongs to a
    // benchmark); in a test the limit only catches a reader that hangs.
    constexpr double hangGuardMs = 10 * 1000.0 * vexa::test::sanitizerSlowdown;

    const juce::String header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    const juce::String control1 = "<control id=\"1\" kind=\"button\" type=\"cc\" chan=\"3\" value=\"20\" value1=\"0\" value2=\"0\"/>";

    juce::String map (const juce::String& rootAttributes, const juce::String& inside = {})
    {
        return "<map " + rootAttributes + "><controls>" + control1 + "</controls>" + inside + "</map>\r\n";
    }

    juce::String userDefinedMap (const juce::String& inside = {})
    {
        return map ("mode=\"usrdef-mcp\" name=\"User Define\" protocol=\"0\"", inside);
    }

    juce::String repeated (const juce::String& text, int times)
    {
        return juce::String::repeatedString (text, times);
    }

    /** Builds long texts in linear time (appending to a juce::String copies it each time). */
    template <typename Piece>
    juce::String joined (int count, Piece piece)
    {
        juce::MemoryOutputStream out;
        for (int i = 0; i < count; ++i)
            out << piece (i);
        return out.toString();
    }

    /** 2^30 copies of "lol" once expanded: ten entities, each ten times the one before. */
    juce::String laughs()
    {
        juce::String dtd = "<!DOCTYPE map [\n<!ENTITY lol0 \"lol\">\n";
        for (int i = 1; i < 10; ++i)
            dtd << "<!ENTITY lol" << i << " \"" << repeated ("&lol" + juce::String (i - 1) + ";", 10) << "\">\n";
        return dtd + "]>\n";
    }

    juce::MemoryBlock junk (size_t size, juce::int64 seed)
    {
        juce::MemoryBlock block (size);
        juce::Random random (seed);
        random.fillBitsRandomly (block.getData(), block.getSize());
        return block;
    }

    juce::MemoryBlock bytes (const juce::String& text)
    {
        return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    struct HostileDocument
    {
        const char* name;
        std::function<juce::MemoryBlock (const juce::File& secret)> content;
        bool loads;   // a plain document that merely looks odd loads; everything else is refused
    };

    /** Documents written as mapping files. `secret` is a file beside the document that no
        reading may open; its path is written into the documents that point at it. */
    std::vector<HostileDocument> hostileMappingFiles()
    {
        const auto userMap = [] (const juce::String& prolog, const juce::String& rootAttributes, const juce::String& inside = {})
        {
            return bytes (header + prolog + map (rootAttributes, inside));
        };

        return {
            { "entity declared in a document type declaration",
              [=] (auto&) { return userMap ("<!DOCTYPE map [<!ENTITY m \"usrdef-mcp\">]>\n", "mode=\"&m;\" protocol=\"0\""); }, false },
            { "document type declaration without any entity",
              [=] (auto&) { return userMap ("<!DOCTYPE map>\n", "mode=\"usrdef-mcp\" protocol=\"0\""); }, false },
            { "a billion laughs",
              [=] (auto&) { return userMap (laughs(), "mode=\"usrdef-mcp\" name=\"&lol9;\""); }, false },
            { "entities that refer to each other",
              [=] (auto&) { return userMap ("<!DOCTYPE map [<!ENTITY a \"x&b;\"><!ENTITY b \"y&a;\">]>\n", "mode=\"usrdef-mcp\" name=\"&a;\""); }, false },
            { "entity that refers to itself in text",
              [=] (auto&) { return userMap ("<!DOCTYPE map [<!ENTITY a \"<b>&a;</b>\">]>\n", "mode=\"usrdef-mcp\"", "&a;"); }, false },
            { "external entity naming another file",
              [=] (const juce::File& secret) { return userMap ("<!DOCTYPE map [<!ENTITY s SYSTEM \"" + secret.getFullPathName() + "\">]>\n",
                                                              "mode=\"usrdef-mcp\" name=\"&s;\""); }, false },
            { "external document type declaration",
              [=] (const juce::File& secret) { return userMap ("<!DOCTYPE map SYSTEM \"" + secret.getFileName() + "\">\n",
                                                              "mode=\"usrdef-mcp\" name=\"&s;\""); }, false },
            { "parameter entity naming another file",
              [=] (const juce::File& secret) { return userMap ("<!DOCTYPE map [<!ENTITY % p SYSTEM \"" + secret.getFileName() + "\"> %p;]>\n",
                                                              "mode=\"usrdef-mcp\" name=\"&s;\""); }, false },
            { "entity declaration without a document type",
              [=] (auto&) { return userMap ("<!ENTITY e \"usrdef-mcp\">\n", "mode=\"usrdef-mcp\" name=\"&e;\""); }, false },
            { "undeclared entity",
              [=] (auto&) { return userMap ({}, "mode=\"usrdef-mcp\" name=\"&undeclared;\""); }, false },
            { "nesting 200000 levels deep",
              [=] (auto&) { return userMap ({}, "mode=\"usrdef-mcp\"", repeated ("<a>", 200000) + repeated ("</a>", 200000)); }, false },
            { "nesting 200000 levels deep, never closed",
              [=] (auto&) { return bytes (header + "<map mode=\"usrdef-mcp\">" + repeated ("<a>", 200000)); }, false },
            { "100000 different attributes in one element",
              [=] (auto&) { return userMap ({}, "mode=\"usrdef-mcp\"" + joined (100000, [] (int i) { return " a" + juce::String (i) + "=\"\""; })); }, false },
            { "100000 elements with different names",
              [=] (auto&) { return userMap ({}, "mode=\"usrdef-mcp\"", joined (100000, [] (int i) { return "<e" + juce::String (i) + "/>"; })); }, false },
            { "an attribute twice",
              [=] (auto&) { return userMap ({}, "mode=\"usrdef-mcp\" mode=\"mackie\""); }, false },
            { "character reference cut off at the end of the file",
              [=] (auto&) { return bytes (header + "<map mode=\"usrdef-mcp\" name=\"&#x"); }, false },
            { "character reference to the zero character",
              [=] (auto&) { return userMap ({}, "mode=\"usrdef-mcp\" name=\"&#0;\""); }, false },
            { "character reference beyond Unicode",
              [=] (auto&) { return userMap ({}, "mode=\"usrdef-mcp\" name=\"&#x110000;\""); }, false },
            { "UTF-8 sequence cut off at the end of the file",
              [=] (auto&) { auto b = bytes (userDefinedMap()); b.append ("\xf0\x9f", 2); return b; }, false },
            { "a megabyte of random bytes",
              [=] (auto&) { return junk (1 << 20, 1); }, false },
            { "a megabyte of random bytes after a map",
              [=] (auto&) { auto b = bytes (header + userDefinedMap()); b.append (junk (1 << 20, 2).getData(), 1 << 20); return b; }, false },
            { "a megabyte of \"<\"",
              [=] (auto&) { return bytes (repeated ("<", 1 << 20)); }, false },
            { "a megabyte of unterminated comment",
              [=] (auto&) { return bytes (header + "<map mode=\"usrdef-mcp\"><!--" + repeated ("-", 1 << 20)); }, false },
            { "five megabytes of white space before a map",
              [=] (auto&) { return bytes (repeated (" ", 5 << 20) + userDefinedMap()); }, false },
            { "UTF-16",
              [=] (auto&) { auto text = userDefinedMap(); juce::MemoryBlock b ("\xff\xfe", 2);
                             b.append (text.toUTF16().getAddress(), text.length() * 2); return b; }, false },

            // Odd but plain documents load.
            { "two megabytes in one attribute",
              [=] (auto&) { return userMap ({}, "mode=\"usrdef-mcp\" name=\"" + repeated ("n", 2 << 20) + "\""); }, true },
            { "comments, processing instructions, CDATA and character references",
              [=] (auto&) { juce::MemoryBlock b ("\xef\xbb\xbf", 3);   // byte order mark
                             const auto rest = bytes (header + "<!-- shared by a friend -->\n<?editor x?>\n"
                                                      + userDefinedMap ("<![CDATA[ <not> &markup; ]]>&#x41;&amp;&#66;<!-- c -->")
                                                      + "<!-- end -->\n");
                             b.append (rest.getData(), rest.getSize());
                             return b; }, true },
        };
    }

    /** Watches a file for being opened or read, on the platforms that can tell. */
    class FileWatch
    {
    public:
        explicit FileWatch (const juce::File& file)
        {
           #if JUCE_LINUX
            fd = inotify_init1 (IN_NONBLOCK);
            if (fd >= 0)
                inotify_add_watch (fd, file.getFullPathName().toRawUTF8(), IN_OPEN | IN_ACCESS);
           #else
            juce::ignoreUnused (file);
           #endif
        }

        ~FileWatch()
        {
           #if JUCE_LINUX
            if (fd >= 0)
                close (fd);
           #endif
        }

        bool wasTouched() const
        {
           #if JUCE_LINUX
            char buffer[4096];
            return fd >= 0 && read (fd, buffer, sizeof (buffer)) > 0;
           #else
            return false;
           #endif
        }

    private:
        int fd = -1;
    };

    juce::String documentText (const Stavik& model)
    {
        return model.getModes().createXml()->toString (juce::XmlElement::TextFormat().singleLine());
    }
}

TEST (HostileDocuments, MappingFilesLoadOrAreRefusedWithinASecondAndReadNoOtherFile)
{
    FreshModel model;
    vexa::test::TemporaryFolder folder;
    const auto secret = folder.file ("secret.txt");
    ASSERT_TRUE (secret.replaceWithText ("SECRET-CONTENT"));
    const auto file = folder.file ("shared.vexa");

   #if JUCE_LINUX
    {
        const FileWatch probe (secret);
        (void) secret.loadFileAsString();
        ASSERT_TRUE (probe.wasTouched()) << "the file watch does not see reads on this machine";
    }
   #endif

    for (const auto& document : hostileMappingFiles())
    {
        SCOPED_TRACE (document.name);

        model->setCtMode (CtMode (CtMode::mackie));
        const auto before = documentText (*model);
        const auto current = model->getCurrentMap().getState();

        const auto content = document.content (secret);
        ASSERT_TRUE (file.replaceWithData (content.getData(), content.getSize()));

        const FileWatch watch (secret);
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto result = model->openFile (file);
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

        EXPECT_LT (elapsed, hangGuardMs);
        EXPECT_FALSE (watch.wasTouched()) << "reading the document opened another file";
        EXPECT_FALSE (documentText (*model).contains ("SECRET-CONTENT"));

        if (document.loads)
        {
            EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_EQ (model->getCurrentCtMode().getType(), CtMode::usrdefMcp);
            EXPECT_EQ (Defa::nd[0][2], 20) << "the loaded map did not reach the working table";
        }
        else
        {
            EXPECT_EQ (result.getErrorMessage(), "Could not load mapping data");
            EXPECT_EQ (model->getCurrentMap().getState(), current) << "a refused file changed the current map";
            EXPECT_TRUE (documentText (*model) == before) << "a refused file changed the document";
        }
    }
}

TEST (HostileDocuments, CataloguesAreReadOrRefusedWithinASecond)
{
    const auto entry = juce::String ("<firmware pid=\"179\" name=\"Dorren Zave\" version=\"1.07\" fw=\"dorren_zuza_1.07.bin\"/>");
    const auto catalogue = [&] (const juce::String& prolog, const juce::String& entries)
    {
        return bytes (header + prolog + "<firmwares>" + entries + "</firmwares>");
    };

    const auto manyEntries = joined (60000, [] (int i)
    {
        return "<f pid=\"" + juce::String (i % 2 == 0 ? 179 : 26) + "\" name=\"N\" version=\"" + juce::String (i) + "\" fw=\"f\"/>";
    });

    const struct
    {
        const char* name;
        juce::MemoryBlock content;
        int entriesKept;   // -1: refused
    } catalogues[] =
    {
        { "a billion laughs",               catalogue (laughs(), "<f pid=\"179\" name=\"&lol9;\"/>"), -1 },
        { "external entity",                catalogue ("<!DOCTYPE f [<!ENTITY s SYSTEM \"/etc/passwd\">]>", "<f pid=\"179\" name=\"&s;\"/>"), -1 },
        { "entities that refer to each other", catalogue ("<!DOCTYPE f [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]>", "<f pid=\"179\" name=\"&a;\"/>"), -1 },
        { "nesting 200000 levels deep",     catalogue ({}, repeated ("<f pid=\"179\">", 200000)), -1 },
        { "a megabyte of random bytes",     junk (1 << 20, 3), -1 },
        { "truncated character reference",  bytes ("<firmwares><f pid=\"179\" name=\"&#"), -1 },
        { "an HTML error page",             bytes ("<!DOCTYPE html><html><body>Bad Gateway</body></html>"), -1 },
        { "60000 entries, half of them for the Dorren Zave", catalogue ({}, manyEntries), 30000 },
        { "a plain catalogue with a style sheet and comments",
          catalogue ("<?xml-stylesheet href=\"c.xsl\"?><!-- maker -->", entry + "<!-- next --><f pid=\"26\"/>"), 1 },
    };

    for (const auto& [name, content, entriesKept] : catalogues)
    {
        SCOPED_TRACE (name);

        juce::ValueTree firmwares ("firmwares");
        const auto start = juce::Time::getMillisecondCounterHiRes();
        const auto result = tarvo::Product::readAvailableFirmwares (179, content, firmwares);
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

        EXPECT_LT (elapsed, hangGuardMs);

        if (entriesKept < 0)
        {
            EXPECT_EQ (result.getErrorMessage(), "Error connecting to server");
            EXPECT_TRUE (firmwares.hasType ("firmwares") && firmwares.getNumChildren() == 0);
        }
        else
        {
            EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_EQ (firmwares.getNumChildren(), entriesKept);
        }
    }
}
