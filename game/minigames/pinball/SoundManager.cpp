/*
 * Maps each sound to a clip name, counts every request and plays the clip through the shared sound
 * player if there is one.
 */
#include "game/minigames/pinball/SoundManager.h"

#include "game/ui/SoundController.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

const char* SoundManager::ClipOf(Sound sound) {
    switch (sound) {
        case Sound::clickButton: return "clickButton";
        case Sound::flipping: return "flipping";
        case Sound::hitGold: return "hitGold";
        case Sound::eploring: return "eploring";
        case Sound::gameOver: return "gameOver";
        case Sound::tick: return "tick";
        case Sound::rewarded: return "rewarded";
    }
    return "";
}

void SoundManager::Init() {
    for (int& n : played_) n = 0;
}

void SoundManager::PlaySound(Sound sound, bool, float) {
    // Counted before the player is looked up, so PlayedCount also includes requests made while
    // there is no player.
    ++played_[int(sound)];
    if (auto* player = Fernwick::Sound::SoundController::Instance()) player->Play(ClipOf(sound), VOLUME, 1);
}

} // namespace Fernwick::Data::Levels::MiniGamePinball
