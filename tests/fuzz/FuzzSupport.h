#pragma once

#include <tarvo_firmware/tarvo_firmware.h>

#include <cstdint>

namespace vexa::fuzz
{
    /** Starts the framework once for the whole run: the message manager lives on the
        fuzzing thread and no window is ever shown. It is never shut down: the fuzzer
        ends the process from inside its loop. */
    void initialiseFramework();

    /** Text from raw bytes: as UTF-8 when the bytes are well-formed UTF-8 without zero
        bytes, otherwise one character per nonzero byte (the way the framework takes a
        name that is not UTF-8). */
    juce::String textFromBytes (const std::uint8_t* data, size_t size);

    /** Reads an input front to back in typed pieces; reads past the end give zeros. */
    class Input
    {
    public:
        Input (const std::uint8_t* data, size_t size) noexcept : bytes (data), remaining (size) {}

        std::uint8_t byte() noexcept;
        bool flag() noexcept                         { return (byte() & 1) != 0; }
        int intInRange (int lowest, int highest) noexcept;
        /** Up to maxLength bytes, as text. */
        juce::String text (size_t maxLength);
        /** Everything that is left. */
        std::pair<const std::uint8_t*, size_t> rest() noexcept;

        size_t bytesLeft() const noexcept            { return remaining; }

    private:
        const std::uint8_t* bytes;
        size_t remaining;
    };

    /** Stops the run with a message when an expectation about the program fails: the
        fuzzer reports it like a crash and keeps the input. */
    [[noreturn]] void fail (const juce::String& what);

    inline void expect (bool condition, const char* what)
    {
        if (! condition)
            fail (what);
    }
}

extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size);
