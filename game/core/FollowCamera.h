#pragma once
// Third-person camera for the deer: trails behind and above it with a little lag, looks at
// its shoulders, and never sinks into the terrain or through a wall between it and the deer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Fernwick::Game {

class FollowCamera : public engine::Component {
public:
    engine::Transform* target = nullptr;
    float distance = 7.0f;      // metres behind
    float height = 3.0f;        // metres above the target's feet
    float lookHeight = 1.2f;    // point looked at, above the feet
    float followSharpness = 6;  // 1/s: higher follows tighter
    float clearance = 0.6f;     // kept above the ground and in front of walls
    uint32_t blockMask = 1u;    // layers the camera may not pass through

    // Jumps to the resting place at once (scene start, teleports).
    void Snap();

    void Start() override { Snap(); }
    void LateUpdate() override;

private:
    engine::Vec3 Desired(float& yaw) const;
    engine::Vec3 Resolve(const engine::Vec3& desired) const;
    float yaw_ = 0;
};

} // namespace Fernwick::Game
