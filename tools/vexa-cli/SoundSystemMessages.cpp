#include "SoundSystemMessages.h"

#include <mutex>

// The complaint kept for the tool's own message; how the sound system is kept quiet is
// the platform's (SoundSystemMessagesLinux.cpp, SoundSystemMessagesWindows.cpp).

namespace vexa::cli
{

namespace
{
    std::mutex complaintLock;
    std::string complaint;   // the first one; the sound system may complain from the framework's MIDI threads
}

void QuietSoundSystem::keepFirstComplaint (const std::string& text)
{
    const std::lock_guard<std::mutex> guard (complaintLock);

    if (complaint.empty())
        complaint = text;
}

juce::String QuietSoundSystem::firstComplaint()
{
    const std::lock_guard<std::mutex> guard (complaintLock);
    return juce::String::fromUTF8 (complaint.c_str());
}

} // namespace vexa::cli
