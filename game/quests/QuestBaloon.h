#pragma once
// A balloon tied to the deer's tongue for the length of a quest; the deer is made nearly
// weightless while it is enabled and gets its mass back when it is disabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/art/DeerBones.h"

namespace engine {
class Joint;
class LineRenderer;
class Rigidbody;
class Transform;
}

namespace Fernwick::Data::Levels {

class QuestBaloon : public engine::Component {
public:
    static constexpr const char* TONGUE_PATH = Art::DeerBones::kTongue;
    static constexpr float LIGHT_MASS = 0.05f;  // kg

    engine::Joint* joint = nullptr;
    engine::LineRenderer* line = nullptr;  // the string; absent without visuals
    engine::Transform* lineStart = nullptr;
    engine::Rigidbody* playerRb = nullptr;
    float playerInitialMass = 1;
    engine::Transform* tongueTr = nullptr;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine KinematicBackNextFrame(bool kinematic);
    engine::WeakRef<engine::Rigidbody> body_;
};

} // namespace Fernwick::Data::Levels
