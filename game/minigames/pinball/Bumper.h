#pragma once
// A pop bumper: a ball that touches it is kicked straight away from its centre, and the
// bumper flashes (a quick swell of its picture).
#include "engine/core/Component.h"

namespace Fernwick::Data::Levels::MiniGamePinball {

class Bumper : public engine::Component {
public:
    static constexpr const char* SOUND = "bumperPop";
    float kick = 3.0f;  // N·s given to the ball, away from the centre
    float flashSeconds = 0.12f;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Update() override;

private:
    float flash_ = 0;
};

} // namespace Fernwick::Data::Levels::MiniGamePinball
