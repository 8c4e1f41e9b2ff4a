#pragma once

namespace tarvo
{

/** Whether the bytes are well-formed UTF-8: no truncated or overlong sequence, no
    surrogate, nothing above U+10FFFF and no zero byte. */
bool isWellFormedUtf8 (const void* data, size_t size) noexcept;

/** Reads XML documents that come from outside the program: mapping files that users
    pass around, and the catalogue the firmware server sends.

    The framework's XML reader trusts its input. It expands entities that a document
    declares for itself (recursively, without a limit), reads files that a document
    type declaration names, recurses once per level of nesting and reads past the end of
    its text on some truncated escapes. So a document is first checked here, and only a
    plain, well-formed document reaches the framework's reader, from memory (it can
    never open another file):

    - at most maxDocumentBytes of UTF-8 (an optional byte order mark is skipped);
    - no document type declaration or any other "<!" declaration: neither a mapping file
      nor a catalogue ever needs one;
    - no references but the five predefined entities and numeric character references
      of characters XML allows;
    - matching start and end tags, quoted attribute values without "<", no attribute
      twice in an element, no processing instruction inside an element (the framework's
      reader loops for ever on one that text follows);
    - at most maxDepth levels of nesting, maxElements elements, maxAttributes attributes
      per element and maxNames different element and attribute names (every name
      becomes an identifier of the process for as long as the tree lives).

    A mapping file is three levels deep with 89 elements; a catalogue two levels deep
    with one element per firmware version. The limits leave room for far more and keep
    the time to read any document of the largest size well below a second. */
struct UntrustedXml
{
    static constexpr size_t maxDocumentBytes = 4 * 1024 * 1024;
    static constexpr int maxDepth = 64;
    static constexpr int maxElements = 65536;
    static constexpr int maxAttributes = 64;
    static constexpr int maxNames = 1024;

    /** Ok when the bytes are a document of the kind described above; otherwise failed,
        with what is wrong (for logs and tests: the user sees the caller's own message). */
    static juce::Result check (const void* data, size_t size);

    /** The root element of the document, or null when the check refuses it or the
        framework finds no root element. */
    static std::unique_ptr<juce::XmlElement> parse (const void* data, size_t size);
    static std::unique_ptr<juce::XmlElement> parse (const juce::MemoryBlock& data);

    /** Reads at most maxDocumentBytes + 1 bytes of the file and parses them; a larger file
        is refused unread. Null when the file cannot be read or is no regular file (a
        named pipe, a device, a directory or a socket is refused without waiting). */
    static std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file);
};

} // namespace tarvo
