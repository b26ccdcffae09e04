#pragma once
// The lock game's three sounds, played once at full volume.
#include <string>

#include "game/minigames/stoplock/LockGameHelper.h"

namespace Fernwick::Data::Levels::StopTheLock {

class SoundManager : public LockGameHelper {
public:
    std::string soundSuccess = "soundSuccess";
    std::string soundFail = "soundFail";
    std::string soundTouch = "soundTouch";

    void PlaySuccess() { Play(soundSuccess); }
    void PlayFail() { Play(soundFail); }
    void PlayTouch() { Play(soundTouch); }

private:
    static void Play(const std::string& clip);
};

} // namespace Fernwick::Data::Levels::StopTheLock
