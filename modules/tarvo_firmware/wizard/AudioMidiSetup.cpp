#include <cstdlib>

namespace tarvo
{

juce::String audioMidiSetupCommand (bool macOS10_15OrLater)
{
    // The shell needs the spaces of the path escaped.
    return macOS10_15OrLater ? "open /System/Applications/Utilities/Audio\\ MIDI\\ Setup.app"
                             : "open /Applications/Utilities/Audio\\ MIDI\\ Setup.app";
}

void openAudioMidiSetup()
{
   #if JUCE_MAC
    const auto modern = juce::SystemStats::getOperatingSystemType() >= juce::SystemStats::MacOSX_10_15;
    // Whether it opened or not, the help that follows tells the user what to look for.
    [[maybe_unused]] const auto status = std::system (audioMidiSetupCommand (modern).toRawUTF8());
   #endif
}

} // namespace tarvo
