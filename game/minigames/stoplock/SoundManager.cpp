/*
 * Passes a clip's name to the shared sound controller, and plays nothing when there is none.
 */
#include "game/minigames/stoplock/SoundManager.h"

#include "game/ui/SoundController.h"

namespace Fernwick::Data::Levels::StopTheLock {

void SoundManager::Play(const std::string& clip) {
    if (auto* sounds = Sound::SoundController::Instance()) sounds->Play(clip, 1, 1);
}

} // namespace Fernwick::Data::Levels::StopTheLock
