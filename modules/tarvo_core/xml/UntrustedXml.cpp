/*
 * Checks XML from outside the program before the framework's reader sees it. check refuses, in
 * order, input larger than maxDocumentBytes, bytes that are not well-formed UTF-8, and then
 * anything DocumentCheck finds in a single forward walk, reporting the first problem with its byte
 * offset. parse runs that check, strips a byte order mark and gives the framework the text as a
 * string; parseFile reads a regular file with a size cap and goes through parse. In DocumentCheck,
 * every helper that returns false has already recorded its message through fail, and run turns
 * that message into the failed Result.
 */
#include <set>
#include <string_view>
#include <vector>

namespace tarvo
{

bool isWellFormedUtf8 (const void* data, size_t size) noexcept
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    size_t i = 0;

    while (i < size)
    {
        const auto lead = bytes[i];

        // U+0000 is no character XML allows, and this is its only well-formed encoding; its
        // overlong form C0 80 is refused below.
        if (lead == 0)
            return false;

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        size_t extra = 0;
        juce::uint32 codePoint = 0, lowest = 0;

        // Continuation bytes 80–BF and leads F8–FF fall to the else. C0 and C1 pass here and are
        // then refused as overlong, and F5–F7 as above U+10FFFF.
        if ((lead & 0xe0) == 0xc0)      { extra = 1; codePoint = lead & 0x1fu; lowest = 0x80; }
        else if ((lead & 0xf0) == 0xe0) { extra = 2; codePoint = lead & 0x0fu; lowest = 0x800; }
        else if ((lead & 0xf8) == 0xf0) { extra = 3; codePoint = lead & 0x07u; lowest = 0x10000; }
        else                            return false;

        // size - i - 1 is the number of bytes after the lead and cannot underflow, since i < size.
        // For example, E2 as the last byte but one leaves 1, which is less than 2, so the sequence
        // is truncated.
        if (extra > size - i - 1)
            return false;

        for (size_t k = 1; k <= extra; ++k)
        {
            const auto next = bytes[i + k];

            // Each continuation byte must be 10xxxxxx; any other byte here means the sequence was
            // cut short.
            if ((next & 0xc0) != 0x80)
                return false;

            codePoint = (codePoint << 6) | (next & 0x3fu);
        }

        // Worked examples: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which is accepted. E0 80 AF
        // gives 0x2F, below 0x800, so it is refused as overlong. ED A0 80 gives 0xD800, a
        // surrogate, and is refused.
        if (codePoint < lowest || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;

        i += extra + 1;
    }

    return true;
}

//==============================================================================
namespace
{
    /** Walks a document once, front to back, and refuses it at the first thing that a
        plain, well-formed XML document without a document type declaration cannot hold.
        It never recurses: open elements are kept on a stack of their names. */
    class DocumentCheck
    {
    public:
        // text stays at the first byte so that fail can report offsets, and these count a skipped
        // byte order mark too. end is one past the last byte.
        DocumentCheck (const char* data, size_t size) noexcept : p (data), text (data), end (data + size) {}

        // A second root element ends up as "text after the root element": skipMisc stops at its
        // "<", so the document is not at its end.
        juce::Result run()
        {
            if (startsWith ("\xef\xbb\xbf"))
                p += 3;

            if (! skipMisc())
                return refusal();

            // This also covers text before the root, because skipMisc stops at any byte that is
            // neither white space nor the start of a comment or processing instruction.
            if (atEnd() || *p != '<')
                return refuse ("no root element");

            if (! element())
                return refusal();

            // After the root: nothing but white space, comments and processing instructions.
            if (! skipMisc())
                return refusal();

            if (! atEnd())
                return refuse ("text after the root element");

            return juce::Result::ok();
        }

    private:
        const char* p;
        const char* const text;
        const char* const end;
        // The names of elements whose start tag has been read and whose end tag has not; its size
        // is the current depth. The views point into the caller's bytes, which outlive the check.
        std::vector<std::string_view> open;
        // Every distinct element and attribute name seen anywhere in the document, counted against
        // maxNames.
        std::set<std::string_view> names;
        // Start tags read so far, empty elements included.
        int elements = 0;
        juce::String problem;

        static bool isSpace (char c) noexcept        { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
        static bool isNameStart (char c) noexcept
        {
            const auto u = (juce::uint8) c;
            // Any byte of 0x80 or above counts, so a name may hold any non-ASCII character, which
            // has already been checked as UTF-8. Digits, "-" and "." may follow but cannot start a
            // name.
            return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
        }
        static bool isNameChar (char c) noexcept
        {
            const auto u = (juce::uint8) c;
            return isNameStart (c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
        }

        bool atEnd() const noexcept                  { return p >= end; }

        bool startsWith (const char* literal) const noexcept
        {
            const auto length = std::strlen (literal);
            // The length test comes first, so memcmp never reads past end.
            return (size_t) (end - p) >= length && std::memcmp (p, literal, length) == 0;
        }

        /** The same, ignoring the case of ASCII letters. */
        bool startsWithIgnoringCase (const char* literal) const noexcept
        {
            const auto length = std::strlen (literal);

            if ((size_t) (end - p) < length)
                return false;

            // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative
            // values.
            for (size_t i = 0; i < length; ++i)
                if (std::tolower ((unsigned char) p[i]) != std::tolower ((unsigned char) literal[i]))
                    return false;

            return true;
        }

        bool fail (const juce::String& what)
        {
            // For example, a missing name 12 bytes into the document gives "a name expected (byte
            // 12)".
            problem = what + " (byte " + juce::String ((juce::int64) (p - text)) + ")";
            return false;
        }

        // refuse records a new problem at p; refusal passes on the one a helper has already
        // recorded.
        juce::Result refuse (const juce::String& what)  { fail (what); return refusal(); }
        juce::Result refusal() const                    { return juce::Result::fail (problem); }

        void skipSpace() noexcept
        {
            while (! atEnd() && isSpace (*p))
                ++p;
        }

        /** Moves past the terminator; false when the document ends first. */
        bool skipPast (const char* terminator, const char* what)
        {
            const auto length = std::strlen (terminator);

            // The loop stops once fewer than length bytes remain, so memcmp stays inside the
            // buffer. On failure p is left at end, so the offset reported is the document's size.
            for (; (size_t) (end - p) >= length; ++p)
            {
                if (std::memcmp (p, terminator, length) == 0)
                {
                    p += length;
                    return true;
                }
            }

            p = end;
            return fail (juce::String ("unterminated ") + what);
        }

        /** White space, comments and processing instructions (the XML declaration among them). */
        bool skipMisc()
        {
            // This loops because white space, comments and processing instructions may alternate
            // any number of times. "<!--" is tested before "<!" so that a comment is not refused
            // as a declaration.
            for (;;)
            {
                skipSpace();

                if (startsWith ("<!--"))
                {
                    p += 4;
                    if (! skipPast ("-->", "comment"))
                        return false;
                }
                else if (startsWith ("<?"))
                {
                    p += 2;
                    if (! skipPast ("?>", "processing instruction"))
                        return false;
                }
                else if (startsWith ("<!"))
                {
                    return fail ("a document type declaration or another declaration");
                }
                else
                {
                    // Anything else, the end included, is left for the caller to judge.
                    return true;
                }
            }
        }

        bool name (std::string_view& result)
        {
            const auto* start = p;

            if (atEnd() || ! isNameStart (*p))
                return fail ("a name expected");

            while (! atEnd() && isNameChar (*p))
                ++p;

            result = std::string_view (start, (size_t) (p - start));

            // insert(...).second is true only for a name not seen before, so repeated names never
            // count; the 1025th distinct name fails.
            if (names.insert (result).second && (int) names.size() > UntrustedXml::maxNames)
                return fail ("more than " + juce::String (UntrustedXml::maxNames) + " different names");

            return true;
        }

        /** At "&": one of the five predefined entities or a character reference. */
        bool reference()
        {
            // Moves past "&".
            ++p;

            // The framework reads these five ignoring case.
            for (const auto* entity : { "amp;", "lt;", "gt;", "quot;", "apos;" })
            {
                // Each literal includes ";", so "&amp" without it matches none of them and is
                // refused below as not predefined.
                if (startsWithIgnoringCase (entity))
                {
                    p += std::strlen (entity);
                    return true;
                }
            }

            if (atEnd() || *p != '#')
                return fail ("a reference to an entity that is not predefined");

            ++p;
            // "&#65;" is decimal and "&#x41;" hexadecimal; both name the same character.
            const bool hex = ! atEnd() && (*p == 'x' || *p == 'X');
            if (hex)
                ++p;

            juce::uint32 codePoint = 0;
            int digits = 0;

            for (; ! atEnd() && *p != ';'; ++p, ++digits)
            {
                const int value = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (juce::uint8) *p)
                                      : (*p >= '0' && *p <= '9' ? *p - '0' : -1);

                // digits counts the digits before this one, so at most 6 hex or 7 decimal digits
                // pass. Those reach at most FFFFFF or 9999999, which fit easily in 32 bits and
                // still exceed 0x10FFFF. Leading zeros count too: "&#00000065;" is refused.
                if (value < 0 || digits >= (hex ? 6 : 7))
                    return fail ("a malformed character reference");

                codePoint = codePoint * (hex ? 16u : 10u) + (juce::uint32) value;
            }

            // digits == 0 catches "&#;" and "&#x;"; atEnd catches a reference that runs to the end
            // without ";".
            if (atEnd() || digits == 0)
                return fail ("a malformed character reference");

            ++p;   // ";"

            // These are the characters XML allows: tab, LF, CR and the three ranges, which leave
            // out the surrogates, FFFE and FFFF. "&#0;" and "&#xD800;" are refused.
            const bool allowed = codePoint == 0x9 || codePoint == 0xa || codePoint == 0xd
                                  || (codePoint >= 0x20 && codePoint <= 0xd7ff)
                                  || (codePoint >= 0xe000 && codePoint <= 0xfffd)
                                  || (codePoint >= 0x10000 && codePoint <= 0x10ffff);

            return allowed || fail ("a character reference to a character XML does not allow");
        }

        /** At "<" of a start tag: the tag with its attributes. Pushes the element unless it is empty. */
        bool startTag()
        {
            // Moves past "<". startTag serves both the root and nested elements.
            ++p;
            std::string_view tag;

            if (! name (tag))
                return false;

            // The element is counted as soon as its name is read, so the 65537th start tag fails,
            // whether empty or not.
            if (++elements > UntrustedXml::maxElements)
                return fail ("more than " + juce::String (UntrustedXml::maxElements) + " elements");

            // Held per tag, so duplicate attributes are only looked for within one element.
            std::vector<std::string_view> attributes;

            for (;;)
            {
                const auto* beforeSpace = p;
                skipSpace();

                if (startsWith ("/>"))
                {
                    // An empty element is counted but never pushed, so it needs no end tag and
                    // adds no depth.
                    p += 2;
                    return true;
                }

                if (startsWith (">"))
                    return openElement (tag);

                // An attribute needs at least one white-space byte after the tag name or the
                // previous value: "<a b='1'c='2'>" is refused at c, and so is "<a&>".
                if (p == beforeSpace)
                    return fail ("no space before an attribute");

                if (! attribute (attributes))
                    return false;
            }
        }

        /** At ">" of a start tag: the element is open until its end tag. */
        bool openElement (std::string_view tag)
        {
            ++p;

            // Tested before the push: with 64 elements open a 65th open element fails, while an
            // empty element inside them passes, because it never reaches here.
            if ((int) open.size() >= UntrustedXml::maxDepth)
                return fail ("more than " + juce::String (UntrustedXml::maxDepth) + " levels of nesting");

            open.push_back (tag);
            return true;
        }

        /** At an attribute's name: name = "value". Adds the name to the names the tag has seen. */
        bool attribute (std::vector<std::string_view>& seen)
        {
            std::string_view attributeName;

            if (! name (attributeName))
                return false;

            // A linear search, at most maxAttributes comparisons long.
            if (std::find (seen.begin(), seen.end(), attributeName) != seen.end())
                return fail ("an attribute given twice");

            // Tested after the duplicate test, so the 65th distinct attribute in one element
            // fails.
            if ((int) seen.size() >= UntrustedXml::maxAttributes)
                return fail ("more than " + juce::String (UntrustedXml::maxAttributes) + " attributes in an element");

            seen.push_back (attributeName);

            // White space is allowed on both sides of "=".
            skipSpace();
            if (atEnd() || *p != '=')
                return fail ("\"=\" expected after an attribute's name");

            ++p;
            skipSpace();
            return quotedValue();
        }

        /** At the opening quote of an attribute value: the value up to its closing quote. */
        bool quotedValue()
        {
            if (atEnd() || (*p != '"' && *p != '\''))
                return fail ("an attribute value without quotes");

            // The value ends only at a quote of the same kind, so 'a"b' holds a double quote.
            const auto quote = *p++;

            for (;;)
            {
                if (atEnd())
                    return fail ("an unterminated attribute value");

                if (*p == quote)
                {
                    ++p;
                    return true;
                }

                // ">" may appear in a value; "<" may not.
                if (*p == '<')
                    return fail ("\"<\" in an attribute value");

                if (*p == '&')
                {
                    if (! reference())
                        return false;
                }
                else
                {
                    ++p;
                }
            }
        }

        bool endTag()
        {
            // Moves past "</".
            p += 2;
            std::string_view tag;

            if (! name (tag))
                return false;

            // White space may precede ">" but not the name: "</ a>" fails in name with "a name
            // expected".
            skipSpace();

            if (atEnd() || *p != '>')
                return fail ("\">\" expected at the end of an end tag");

            ++p;

            // Only the innermost open element can be closed: "<a><b></a>" fails at "</a>".
            if (open.empty() || open.back() != tag)
                return fail ("an end tag that closes no open element of its name");

            open.pop_back();
            return true;
        }

        /** The root element and everything in it. */
        bool element()
        {
            // For an empty root such as "<r/>", open stays empty, the loop never runs and the
            // element is complete.
            if (! startTag())
                return false;

            // Nested start tags are handled in this same loop by pushing onto open, so depth costs
            // no stack. The loop ends when the root's end tag pops the last name.
            while (! open.empty())
            {
                if (atEnd())
                    return fail ("the document ends inside an element");

                if (*p == '&')
                {
                    if (! reference())
                        return false;
                }
                else if (*p != '<')
                {
                    // Any byte other than "&" and "<" is text and gets no check beyond the earlier
                    // UTF-8 test.
                    ++p;
                }
                else if (startsWith ("</"))
                {
                    if (! endTag())
                        return false;
                }
                else if (startsWith ("<!--"))
                {
                    p += 4;
                    if (! skipPast ("-->", "comment"))
                        return false;
                }
                else if (startsWith ("<![CDATA["))
                {
                    // The contents of a CDATA section are only scanned for "]]>"; neither "<" nor
                    // "&" is checked inside it.
                    p += 9;
                    if (! skipPast ("]]>", "CDATA section"))
                        return false;
                }
                else if (startsWith ("<?"))
                {
                    // The framework's reader goes round in circles on an instruction that
                    // text follows; neither format has one inside its elements.
                    return fail ("a processing instruction inside an element");
                }
                else if (startsWith ("<!"))
                {
                    return fail ("a declaration inside an element");
                }
                else if (! startTag())
                {
                    return false;
                }
            }

            return true;
        }
    };
}

juce::Result UntrustedXml::check (const void* data, size_t size)
{
    // The size is tested first, so oversized input is refused before the UTF-8 scan reads any of
    // it.
    if (size > maxDocumentBytes)
        return juce::Result::fail ("larger than " + juce::String ((juce::int64) maxDocumentBytes) + " bytes");

    // Checked before the walk, so DocumentCheck may treat every byte of 0x80 or above as part of a
    // valid sequence.
    if (! isWellFormedUtf8 (data, size))
        return juce::Result::fail ("not UTF-8 text");

    return DocumentCheck (static_cast<const char*> (data), size).run();
}

std::unique_ptr<juce::XmlElement> UntrustedXml::parse (const void* data, size_t size)
{
    // Only pass or fail is used here; check's message is dropped and the caller gets null.
    if (check (data, size).failed())
        return {};

    const auto* text = static_cast<const char*> (data);

    // Stripped here as well, because run's skip changes no bytes that reach the framework. The
    // size test keeps memcmp inside the buffer.
    if (size >= 3 && std::memcmp (text, "\xef\xbb\xbf", 3) == 0)
    {
        text += 3;
        size -= 3;
    }

    // From memory only: a document read from a string has no source to open other files from.
    juce::XmlDocument document (juce::String::fromUTF8 (text, (int) size));
    // After check, size is at most maxDocumentBytes, so the cast to int above cannot overflow.
    return document.getDocumentElement();
}

std::unique_ptr<juce::XmlElement> UntrustedXml::parse (const juce::MemoryBlock& data)
{
    return parse (data.getData(), data.getSize());
}

std::unique_ptr<juce::XmlElement> UntrustedXml::parseFile (const juce::File& file)
{
    juce::MemoryBlock data;

    // Only a regular file is read: a named pipe or a device would hold the reader up for
    // ever. One byte more than allowed tells a file that is too large, without reading it all.
    if (! WholeFiles::readRegularFile (file, data, maxDocumentBytes) || data.getSize() > maxDocumentBytes)
        return {};

    return parse (data);
}

} // namespace tarvo
