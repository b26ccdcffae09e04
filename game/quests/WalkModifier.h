#pragma once
// Changes the deer's gait animation speeds for the length of a quest (walk, trot, run and
// swim all to modificationRate) and puts them back when disabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Fernwick::Game {
class Animal;
}

namespace Fernwick::Data::Levels {

class WalkModifier : public engine::Component {
public:
    float modificationRate = 2.2f;
    float walkSpeedInitial = 1;
    float runSpeedInitial = 1;
    float trotSpeedInitial = 1;
    float swimSpeedInitial = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::WeakRef<Game::Animal> animal_;
};

} // namespace Fernwick::Data::Levels
