#include "game/core/GameSound.h"

#if __has_include("game/ui/SoundController.h")
#include "game/ui/SoundController.h"
#define FERNWICK_HAS_SOUND_CONTROLLER 1
#endif

namespace Fernwick::Game {

void PlayGameSound(const std::string& name, float volume, float pitch) {
#ifdef FERNWICK_HAS_SOUND_CONTROLLER
    if (auto* s = Fernwick::Sound::SoundController::Instance) s->Play(name, volume, pitch);
#else
    (void)name;
    (void)volume;
    (void)pitch;
#endif
}

} // namespace Fernwick::Game
