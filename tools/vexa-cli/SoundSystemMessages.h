#pragma once

#include <tarvo_core/tarvo_core.h>

namespace vexa::cli
{
    /** Keeps the sound system's own messages off the terminal while it lives. On Linux,
        ALSA prints a line such as "ALSA lib seq_hw.c:466:(snd_seq_hw_open) open
        /dev/snd/seq failed: No such file or directory" to standard error every time the
        framework looks for MIDI ports on a machine without a MIDI sequencer; the tool says
        in its own words what went wrong and keeps the first complaint for that. */
    class QuietSoundSystem
    {
    public:
        QuietSoundSystem();
        ~QuietSoundSystem();

        /** The sound system's first complaint since the tool started, without ALSA's
            file and line ("open /dev/snd/seq failed: No such file or directory"); empty
            when it had none. */
        static juce::String firstComplaint();

        /** From the platform's handler of the sound system's messages: keeps the text when
            it is the first one. */
        static void keepFirstComplaint (const std::string& text);

        JUCE_DECLARE_NON_COPYABLE (QuietSoundSystem)
    };
}
