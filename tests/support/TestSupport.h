#pragma once

#include <tarvo_gui/tarvo_gui.h>

namespace vexa::sim {}

namespace vexa::test
{
    // The simulated device belongs to the product (vexa-cli demonstrates with it); the
    // tests use it as if it were their own.
    using namespace vexa::sim;

    /** How many times slower the sanitizer builds may run: they are compiled without
        optimisation and check every memory access. Tests have no time limits but hang
        guards (ten times the expected time or more); those are stretched by this factor
        there. How fast something is belongs in the benchmarks (bench/). */
   #if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
    constexpr bool underSanitizer = true;
   #elif defined (__has_feature)
    #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
     constexpr bool underSanitizer = true;
    #else
     constexpr bool underSanitizer = false;
    #endif
   #else
    constexpr bool underSanitizer = false;
   #endif
    constexpr double sanitizerSlowdown = underSanitizer ? 5.0 : 1.0;

    /** Whether the process's resident memory tells what the program keeps: under the
        sanitizers freed memory waits in a quarantine (256 MB for AddressSanitizer)
        instead of going back, so only the plain build can check that memory stays flat. */
    constexpr bool residentMemoryIsMeaningful = ! underSanitizer;

    /** The process's resident memory (its working set on Windows) in bytes, 0 where it
        cannot be read (ThisProcessLinux.cpp, ThisProcessWindows.cpp). */
    juce::int64 residentBytes();

    /** The system's id of the test process. */
    juce::int64 thisProcessId();

    /** The test program's own file, found whatever the working folder is now. */
    juce::File thisProgramFile();

    /** Called once by the test main, after the framework is up: points the settings
        store at a temporary folder for the whole run. */
    void prepareTestProcess();

    /** Called once by the test main before the framework goes down: ends a model that a
        test left alive and removes the run's settings folder. */
    void finishTestProcess();

    /** Runs the message loop of the calling (message) thread for this long. */
    void runMessageLoop (int milliseconds);

    /** Runs the message loop until the condition holds or the time is up; returns the condition. */
    bool runMessageLoopUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 5000);

    /** A fresh, empty folder under the system's temporary folder, deleted with the object. */
    class TemporaryFolder
    {
    public:
        TemporaryFolder();
        ~TemporaryFolder();
        const juce::File& get() const noexcept { return folder; }
        juce::File file (const juce::String& name) const { return folder.getChildFile (name); }

    private:
        juce::File folder;
    };

    /** A program's standard error without the line that the framework's debug builds
        print first ("JUCE v7.0.5"): the sanitizer builds are debug builds. */
    juce::String withoutFrameworkBanner (const juce::String& standardError);

    /** Bytes that look like a firmware image or any other binary file: random, but the
        same for the same seed in every run. */
    juce::MemoryBlock randomBytes (size_t size, juce::int64 seed);

    /** The texts of a drop-down list's items, in their order. */
    inline juce::StringArray itemTexts (const juce::ComboBox& box)
    {
        juce::StringArray texts;
        for (int i = 0; i < box.getNumItems(); ++i)
            texts.add (box.getItemText (i));
        return texts;
    }

    /** A text written in the source as UTF-8 bytes (the compiler keeps them as they are). */
    inline juce::String utf8 (const char* text)   { return juce::String (juce::CharPointer_UTF8 (text)); }

    /** Where tests may leave files for a person to look at (rendered pictures). */
    juce::File outputFolder();
    /** The tree's tests/ folder, where the fuzz corpus lives. */
    juce::File testsSourceFolder();
}
