#include "SoundSystemMessages.h"

namespace vexa::cli
{

// Windows' MIDI service (WinMM) reports through return codes and prints nothing of its
// own: there is nothing to keep off the terminal.
QuietSoundSystem::QuietSoundSystem() = default;
QuietSoundSystem::~QuietSoundSystem() = default;

} // namespace vexa::cli
