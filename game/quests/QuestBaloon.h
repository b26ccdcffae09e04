#pragma once
// A balloon tied to the deer's tongue for the length of a quest. The deer is made nearly
// weightless and handed to the physics one frame after the tie, so the balloon's lift carries
// it (higher jumps, slow falls); when disabled the deer gets its mass and its own body back.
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
    // The balloon's upward pull on the deer while the physics carries it, N: the light deer
    // feels it as 10 m/s² against its 20 of fall, a deer of normal weight would not notice.
    float lift = 0.5f;

    engine::Joint* joint = nullptr;
    engine::LineRenderer* line = nullptr;  // the string; absent without visuals
    engine::Transform* lineStart = nullptr;
    engine::Rigidbody* playerRb = nullptr;
    float playerInitialMass = 1;
    engine::Transform* tongueTr = nullptr;

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    engine::Routine NonKinematicNextFrame();
    engine::WeakRef<engine::Rigidbody> body_;
    bool playerWasKinematic_ = false;
};

} // namespace Fernwick::Data::Levels
