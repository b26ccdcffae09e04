#pragma once
// Third-person camera for the deer. The player turns it (pointer drag on free screen, the
// right stick); it swings back behind the deer only gently and only while the deer is pushed
// forward, so sideways and backward input move the deer on screen instead of spinning it.
// It never sinks into the terrain, stays in front of trunks and walls between it and the
// deer, keeps out of tree canopies, and climbs over land that rises between it and the deer
// (a river bank, a hill), so the deer's legs stay in sight.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Fernwick::Game {

class AnimalInput;
class WorldPointer;

class FollowCamera : public engine::Component {
public:
    engine::Transform* target = nullptr;
    float distance = 7.2f;      // metres from the look point
    float lookHeight = 1.2f;    // point looked at, above the feet
    float pitch = 15;           // degrees above the horizontal; the player can change it
    float minPitch = 2, maxPitch = 60;
    float followSharpness = 6;  // 1/s: how tightly the position follows
    float recentreRate = 1.2f;  // 1/s: swing back behind the deer while it goes forward
    float dragDegreesPerPixel = 0.25f;
    float stickDegreesPerSecond = 140;
    float clearance = 0.6f;     // kept above the ground and in front of walls
    uint32_t blockMask = 1u;    // layers the camera may not pass through
    uint32_t canopyMask = 0;    // trigger volumes of tree crowns the camera keeps out of
    uint32_t sightMask = 0;     // land that must not hide the deer's legs (0: not looked after)
    float sightHeight = 0.15f;  // the lowest point of the deer kept in view, above its feet
    float maxSightPitch = 65;   // degrees: how steeply it may look down to see over a bank
    const AnimalInput* input = nullptr;  // forward push of the deer, for re-centring
    const WorldPointer* pointer = nullptr;

    // Jumps to the resting place behind the deer at once (scene start, teleports).
    void Snap();

    void Start() override { Snap(); }
    void LateUpdate() override;

    float Yaw() const { return yaw_; }
    void SetYaw(float degrees) { yaw_ = degrees; }

private:
    // What Resolve's casts depend on; the same key gives the same place.
    struct ResolveKey {
        engine::Vec3 wanted, target;
        float lookHeight, distance, clearance, sightHeight, maxSightPitch;
        uint32_t blockMask, canopyMask, sightMask;
        uint64_t world;
        bool operator==(const ResolveKey&) const = default;
    };
    struct ResolveMemo {
        ResolveKey key{};
        engine::Vec3 place{0};
        bool valid = false;
    };

    float TargetYaw() const;
    engine::Vec3 Orbit() const;
    // `slot` keeps one answer per caller: the frame asks twice, for the orbit and for the
    // smoothed place, and a still deer under a settled camera asks the same again next frame.
    engine::Vec3 Resolve(const engine::Vec3& desired, int slot);
    engine::Vec3 Cast(const engine::Vec3& desired) const;
    engine::Vec3 KeepSight(const engine::Vec3& eye) const;
    engine::Vec3 OutOfCrowns(const engine::Vec3& eye) const;
    bool SeesLegs(const engine::Vec3& eye) const;
    float yaw_ = 0;
    ResolveMemo memo_[2];
};

} // namespace Fernwick::Game
