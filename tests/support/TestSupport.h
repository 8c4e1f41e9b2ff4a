#pragma once

#include <tarvo_core/tarvo_core.h>

namespace vexa::test
{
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

    /** Where tests may leave files for a person to look at (rendered pictures). */
    juce::File outputFolder();
}
