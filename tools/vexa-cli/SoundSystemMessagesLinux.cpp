#include "SoundSystemMessages.h"

#include <cstdarg>
#include <cstdio>

#include <alsa/asoundlib.h>

namespace vexa::cli
{

namespace
{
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

        QuietSoundSystem::keepFirstComplaint (line);
    }
}

QuietSoundSystem::QuietSoundSystem()
{
    snd_lib_error_set_handler (keepAlsaComplaint);
}

QuietSoundSystem::~QuietSoundSystem()
{
    snd_lib_error_set_handler (nullptr);   // ALSA's own handler again
}

} // namespace vexa::cli
