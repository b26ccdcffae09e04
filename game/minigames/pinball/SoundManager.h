#pragma once
// The table's named sounds, each played through the game's sound player at half volume.
#include <string>

#include "engine/core/Component.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

class SoundManager : public engine::Component {
public:
    enum class Sound { clickButton, flipping, hitGold, eploring, gameOver, tick, rewarded };
    static constexpr float VOLUME = 0.5f;

    // The clip of each sound, by name in the game's sound list.
    static const char* ClipOf(Sound sound);

    void Init();
    // The scaling arguments are accepted for callers that pass them; every sound plays at VOLUME.
    void PlaySound(Sound sound, bool autoScaleVolume = true, float maxVolumeScale = 1);

    int PlayedCount(Sound sound) const { return played_[int(sound)]; }

private:
    int played_[7] = {};
};

} // namespace Fernwick::Data::Levels::MiniGamePinball
