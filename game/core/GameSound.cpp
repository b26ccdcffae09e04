/*
 * Hands name, volume and pitch on unchanged; without a controller the call does nothing.
 */
#include "game/core/GameSound.h"

#include "game/ui/SoundController.h"

namespace Fernwick::Game {

void PlayGameSound(const std::string& name, float volume, float pitch) {
    if (auto* s = Fernwick::Sound::SoundController::Instance()) s->Play(name, volume, pitch);
}

} // namespace Fernwick::Game
