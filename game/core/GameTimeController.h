#pragma once
// Pauses and resumes the game through the engine's time scale.
#include "engine/core/Component.h"
#include "game/core/GameTime.h"

namespace Fernwick::Game {

class GameTimeController : public engine::Component {
public:
    void Pause();
    void Resume();
    GameTime GetLevelTime() const;

    // Every scene starts unpaused.
    void Start() override { Resume(); }
};

} // namespace Fernwick::Game
