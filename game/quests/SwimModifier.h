#pragma once
// Quickens the deer's swimming strokes for the length of a quest and puts the old pace back
// when disabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Fernwick::Game {
class Animal;
}

namespace Fernwick::Data::Levels {

class SwimModifier : public engine::Component {
public:
    static constexpr float SWIM_ANIMATION_SPEED = 3.3f;

    float initialSpeed = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::WeakRef<Game::Animal> animal_;
};

} // namespace Fernwick::Data::Levels
