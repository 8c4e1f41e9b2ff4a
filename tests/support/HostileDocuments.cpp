/*
 * Builds the raw bytes of hostile mapping files and firmware catalogues for the readers' tests and
 * benchmarks. Small text helpers put the XML together, and `bytes` or `junk` turn the result into
 * a MemoryBlock. Each table entry pairs a name with a function that makes its document only when
 * called, so the megabyte and 200000-level documents cost nothing until a test asks for them.
 * Mapping-file entries take the secret file to point at and say whether the document should load.
 * Catalogue entries say how many entries for product 179 survive, or -1 when the catalogue is
 * refused.
 */
#include "HostileDocuments.h"

namespace vexa::test
{

namespace
{
    const juce::String header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    // The one control inside every map built by `map`, so documents differ only in their prolog,
    // root attributes and what follows the controls.
    const juce::String control1 = "<control id=\"1\" kind=\"button\" type=\"cc\" chan=\"3\" value=\"20\" value1=\"0\" value2=\"0\"/>";

    juce::String map (const juce::String& rootAttributes, const juce::String& inside = {})
    {
        // Gives the root element, its control list, then `inside` just before the closing tag; it
        // carries no XML declaration, so callers prepend `header` when they want one.
        return "<map " + rootAttributes + "><controls>" + control1 + "</controls>" + inside + "</map>\r\n";
    }

    juce::String userDefinedMap (const juce::String& inside = {})
    {
        // The plain user-defined map that the entries start from or append to.
        return map ("mode=\"usrdef-mcp\" name=\"User Define\" protocol=\"0\"", inside);
    }

    juce::String repeated (const juce::String& text, int times)
    {
        // For example, repeated ("<a>", 3) gives "<a><a><a>".
        return juce::String::repeatedString (text, times);
    }

    /** Builds long texts in linear time (appending to a juce::String copies it each time). */
    template <typename Piece>
    juce::String joined (int count, Piece piece)
    {
        // Calls `piece` with 0 up to count - 1; joined (3, ...) with the element maker below gives
        // "<e0/><e1/><e2/>".
        juce::MemoryOutputStream out;
        for (int i = 0; i < count; ++i)
            out << piece (i);
        return out.toString();
    }

    /** 2^30 copies of "lol" once expanded: ten entities, each ten times the one before. */
    juce::String laughs()
    {
        // lol0 is the text itself; lol1 is ten references to lol0, lol2 ten to lol1, and so on, so
        // lol9 expands to 10^9 copies while the declaration stays under a kilobyte.
        juce::String dtd = "<!DOCTYPE map [\n<!ENTITY lol0 \"lol\">\n";
        for (int i = 1; i < 10; ++i)
            dtd << "<!ENTITY lol" << i << " \"" << repeated ("&lol" + juce::String (i - 1) + ";", 10) << "\">\n";
        // The closing bracket ends the internal subset; the document type is named `map` to match
        // the root element that follows.
        return dtd + "]>\n";
    }

    juce::MemoryBlock junk (size_t size, juce::int64 seed)
    {
        // A fixed seed makes the same bytes on every run, and the distinct seeds (1, 2, 3) give
        // each entry its own junk.
        juce::MemoryBlock block (size);
        juce::Random random (seed);
        random.fillBitsRandomly (block.getData(), block.getSize());
        return block;
    }

    juce::MemoryBlock bytes (const juce::String& text)
    {
        // The UTF-8 bytes of the text, without a terminating zero.
        return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
}

std::vector<HostileMappingFile> hostileMappingFiles()
{
    // Declaration, then the prolog (a document type, an entity or nothing), then the map; an empty
    // prolog puts the map straight after the declaration.
    const auto userMap = [] (const juce::String& prolog, const juce::String& rootAttributes, const juce::String& inside = {})
    {
        return bytes (header + prolog + map (rootAttributes, inside));
    };

    // The entries that point at the secret write its full path into a SYSTEM entity, but only its
    // file name into the external subset and the parameter entity, where the name is relative to
    // the folder the document sits in. Only the last two entries expect the document to load.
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
                         // Two prefix bytes, then two bytes per character: the map text is all
                         // ASCII, so each character is one UTF-16 unit and length() * 2 covers the
                         // text without its terminator.
                         b.append (text.toUTF16().getAddress(), text.length() * 2); return b; }, false },

        // Odd but plain documents load.
        { "two megabytes in one attribute",
          [=] (auto&) { return userMap ({}, "mode=\"usrdef-mcp\" name=\"" + repeated ("n", 2 << 20) + "\""); }, true },
        { "comments, processing instructions, CDATA and character references",
          [=] (auto&) { juce::MemoryBlock b ("\xef\xbb\xbf", 3);   // byte order mark
                         // Comments and a processing instruction before and after the map, and
                         // CDATA plus character references after the controls: all well-formed, so
                         // the document has to load.
                         const auto rest = bytes (header + "<!-- shared by a friend -->\n<?editor x?>\n"
                                                  + userDefinedMap ("<![CDATA[ <not> &markup; ]]>&#x41;&amp;&#66;<!-- c -->")
                                                  + "<!-- end -->\n");
                         // Appended after the three prefix bytes, so the document begins with
                         // them.
                         b.append (rest.getData(), rest.getSize());
                         return b; }, true },
    };
}

std::vector<HostileCatalogue> hostileCatalogues()
{
    // The one entry for product 179 that the plain catalogue keeps.
    const auto entry = juce::String ("<firmware pid=\"179\" name=\"Dorren Zave\" version=\"1.07\" fw=\"dorren_zuza_1.07.bin\"/>");
    const auto catalogue = [] (const juce::String& prolog, const juce::String& entries)
    {
        // Declaration, prolog, then the `firmwares` root; an empty prolog adds nothing.
        return bytes (header + prolog + "<firmwares>" + entries + "</firmwares>");
    };

    const auto manyEntries = []
    {
        return joined (60000, [] (int i)
        {
            // Even indexes name product 179 and odd ones 26, so 60000 entries hold exactly the
            // 30000 that the table expects to be kept, each with its own version number.
            return "<f pid=\"" + juce::String (i % 2 == 0 ? 179 : 26) + "\" name=\"N\" version=\"" + juce::String (i) + "\" fw=\"f\"/>";
        });
    };

    // Entries that build no text from shared helpers capture nothing. The plain catalogue keeps 1
    // because its second element is for product 26.
    return {
        { "a billion laughs",
          [=] { return catalogue (laughs(), "<f pid=\"179\" name=\"&lol9;\"/>"); }, -1 },
        { "external entity",
          [=] { return catalogue ("<!DOCTYPE f [<!ENTITY s SYSTEM \"/etc/passwd\">]>", "<f pid=\"179\" name=\"&s;\"/>"); }, -1 },
        { "entities that refer to each other",
          [=] { return catalogue ("<!DOCTYPE f [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]>", "<f pid=\"179\" name=\"&a;\"/>"); }, -1 },
        { "nesting 200000 levels deep",
          [=] { return catalogue ({}, repeated ("<f pid=\"179\">", 200000)); }, -1 },
        { "a megabyte of random bytes",
          [] { return junk (1 << 20, 3); }, -1 },
        { "truncated character reference",
          [] { return bytes ("<firmwares><f pid=\"179\" name=\"&#"); }, -1 },
        { "an HTML error page",
          [] { return bytes ("<!DOCTYPE html><html><body>Bad Gateway</body></html>"); }, -1 },
        { "60000 entries, half of them for the Dorren Zave",
          [=] { return catalogue ({}, manyEntries()); }, 30000 },
        { "a plain catalogue with a style sheet and comments",
          [=] { return catalogue ("<?xml-stylesheet href=\"c.xsl\"?><!-- maker -->", entry + "<!-- next --><f pid=\"26\"/>"); }, 1 },
    };
}

} // namespace vexa::test
