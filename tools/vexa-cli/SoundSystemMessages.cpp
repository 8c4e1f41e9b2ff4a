#include "SoundSystemMessages.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#if JUCE_LINUX
 #include <alsa/asoundlib.h>
#endif

namespace vexa::cli
{

namespace
{
    std::mutex complaintLock;
    std::string complaint;   // the first one; ALSA may complain from the framework's MIDI threads

    void keepFirst (const std::string& text)
    {
        const std::lock_guard<std::mutex> guard (complaintLock);

        if (complaint.empty())
            complaint = text;
    }

   #if JUCE_LINUX
    /** ALSA's error handler: what its default one would print after "ALSA lib
        file:line:(function) ", kept instead of printed. */
    void keepAlsaComplaint (const char*, int, const char*, int error, const char* format, ...)
    {
        char text[512] = {};
        va_list arguments;
        va_start (arguments, format);
        std::vsnprintf (text, sizeof (text), format, arguments);
        va_end (arguments);

        std::string line (text);

        if (error != 0)
            line += std::string (": ") + snd_strerror (error);

        keepFirst (line);
    }
   #endif
}

QuietSoundSystem::QuietSoundSystem()
{
   #if JUCE_LINUX
    snd_lib_error_set_handler (keepAlsaComplaint);
   #endif
}

QuietSoundSystem::~QuietSoundSystem()
{
   #if JUCE_LINUX
    snd_lib_error_set_handler (nullptr);   // ALSA's own handler again
   #endif
}

juce::String QuietSoundSystem::firstComplaint()
{
    const std::lock_guard<std::mutex> guard (complaintLock);
    return juce::String::fromUTF8 (complaint.c_str());
}

} // namespace vexa::cli
