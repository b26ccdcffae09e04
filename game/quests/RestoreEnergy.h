#pragma once
// An energy refill on the quest's way: touching it fills the deer's energy.
#include "engine/core/Component.h"

namespace engine {
class Collider;
}
namespace Fernwick::Game {
class PopupController;
}

namespace Fernwick::Data::Levels {

class RestoreEnergy : public engine::Component {
public:
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* TEXT_KEY = "energyFill";
    static constexpr const char* SOUND = "chpok";

    Game::PopupController* popup = nullptr;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Fernwick::Data::Levels
