#pragma once

namespace tarvo
{

/** The maker's web site, where firmware files can be downloaded by hand. */
extern const char* const makerWebSite;

/** The shell command that opens the system's "Audio MIDI Setup" utility, where a
    device's cached port name can be refreshed. The utility moved to /System/Applications
    with macOS 10.15. */
juce::String audioMidiSetupCommand (bool macOS10_15OrLater);

/** Opens "Audio MIDI Setup" on macOS; elsewhere there is no such utility and nothing happens. */
void openAudioMidiSetup();

namespace UpgradeHelpers
{
    /** The wizard's five steps: Connect, Enter, Activate, Select Version, Upgrade. */
    constexpr int numSteps = 5;

    /** The text of a step button, steps counted from 0; "Invalid Step" outside 0-4. */
    juce::String buttonNameForStep (int step, bool online);

    /** What the user has to do in a step, steps counted from 0; empty outside 0-4. */
    juce::String descriptionForStep (int step, bool online);

    /** Flips a flag while it lives, and flips it back when it ends. Nested scopes on the
        same flag flip it back and forth, so the outermost scope always restores it. */
    class ScopedFlag
    {
    public:
        explicit ScopedFlag (bool& flagToFlip) noexcept : flag (flagToFlip) { flag = ! flag; }
        ~ScopedFlag() { flag = ! flag; }

    private:
        bool& flag;
        JUCE_DECLARE_NON_COPYABLE (ScopedFlag)
    };
}

} // namespace tarvo
