/*
 * Implements the helpers that every fuzz target shares: a framework start that happens once per
 * process, a conversion of raw bytes to text, an input cursor and the failure path behind expect.
 * All of Input's readers take bytes from one shared pointer and count, so the order in which a
 * target calls them decides which bytes each piece gets.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

namespace vexa::fuzz
{

void initialiseFramework()
{
    static juce::ScopedJuceInitialiser_GUI* framework = nullptr;

    if (framework == nullptr)
        framework = new juce::ScopedJuceInitialiser_GUI();
}

juce::String textFromBytes (const std::uint8_t* data, size_t size)
{
    if (tarvo::isWellFormedUtf8 (data, size))
        return juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);

    juce::String result;
    result.preallocateBytes (size * 2);

    // Zero bytes are dropped, and every other byte becomes the character with that value, so 0xE9
    // gives U+00E9.
    for (size_t i = 0; i < size; ++i)
        if (data[i] != 0)
            result += (juce::juce_wchar) data[i];

    return result;
}

std::uint8_t Input::byte() noexcept
{
    if (remaining == 0)
        return 0;

    --remaining;
    return *bytes++;
}

int Input::intInRange (int lowest, int highest) noexcept
{
    const auto span = (std::uint32_t) ((std::int64_t) highest - lowest + 1);
    std::uint32_t value = 0;

    // Only as many bytes are read as the span needs: intInRange (-5, 2100) has span 2106, reads
    // two bytes and returns -5 + value % 2106. The full int range wraps span to 0 and uses all
    // four bytes as they are.
    for (int i = 0; i < 4 && span > (1u << (8 * i)); ++i)
        value = (value << 8) | byte();

    return (int) ((std::int64_t) lowest + (span == 0 ? value : value % span));
}

juce::String Input::text (size_t maxLength)
{
    const auto length = juce::jmin ((size_t) byte() % (maxLength + 1), remaining);
    const auto* start = bytes;
    bytes += length;
    remaining -= length;
    return textFromBytes (start, length);
}

std::pair<const std::uint8_t*, size_t> Input::rest() noexcept
{
    const std::pair<const std::uint8_t*, size_t> all { bytes, remaining };
    bytes += remaining;
    remaining = 0;
    return all;
}

void fail (const juce::String& what)
{
    std::fprintf (stderr, "\n*** fuzz expectation failed: %s\n", what.toRawUTF8());
    std::fflush (stderr);
    std::abort();
}

} // namespace vexa::fuzz
