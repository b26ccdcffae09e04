#pragma once
// The four-legged locomotion controller of the deer and of the animals that follow or race
// it: input flags and a movement direction become gaits (walk, trot, run, swim), jumps,
// attacks and actions, with ground following, falling and swimming. Movement is code-driven;
// the animator on the same object only shows it (and times the attack windows).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
}

namespace Fernwick::Game {

class AttackTrigger;

// One gait: `position` is speed added to the gait's base speed (m/s), `animator` the
// animation speed factor. Changes apply on the next frame.
struct Gait {
    float position = 0;
    float animator = 1;
};

class Animal : public engine::Component {
public:
    // Runs before the input handler and the player so both find it set up.
    static constexpr int kExecutionOrder = -50;

    float life = 100;
    float attackStrength = 10;

    Gait walkSpeed;
    Gait trotSpeed;
    Gait runSpeed;
    Gait swimSpeed;
    // Base speeds of the gaits, m/s, before `position` is added.
    float walkBase = 1.6f;
    float trotBase = 3.6f;
    float runBase = 7.0f;
    float swimBase = 3.2f;
    float turnSpeed = 240;      // degrees per second
    float jumpVelocity = 6.0f;  // m/s upward at take-off
    float jumpForward = 1.5f;   // extra forward speed during a jump, m/s
    float gravity = 20;         // m/s²
    float stepHeight = 0.6f;    // ground this much above the feet is stepped onto
    float bodyRadius = 0.4f;    // for the obstacle check ahead
    uint32_t groundMask = 1u;   // layers the feet stand on
    uint32_t obstacleMask = 0;  // layers that block walking (trees, rocks, walls)
    float swimDepth = 0.9f;     // water this deep over the ground makes the animal swim
    float swimSink = 0.55f;     // how far below the surface the swimming body floats

    // Inputs, set each frame by the input handler or an AI.
    bool Shift = false;
    bool Attack1 = false;
    bool Attack2 = false;
    bool Action = false;
    bool Jump = false;
    bool Stun = false;
    bool Death = false;
    bool Damaged = false;
    bool Speed1 = false;
    bool Speed2 = false;
    bool Speed3 = false;
    int ActionID = -1;

    // Direction to move: camera-relative means a world direction; otherwise x turns and z
    // goes forward. Length above 1 is clamped.
    void Move(const engine::Vec3& move, bool cameraRelative);
    engine::Vec3 MovementAxis{0};
    void SetAction(int id);

    // The animator's current state (its tag tells jump, action, attack).
    engine::AnimatorStateInfo CurrentAnimState() const;
    std::string jumpTag = "Jump";
    std::string actionTag = "Action";
    std::string attackTag = "Attack";

    // Swimming: the controller's own switches wait 0.5 s after the last change.
    bool swim = false;
    float swimChanged = -1000;
    bool Swim() const { return swim; }
    bool SwimKostil() const { return swim; }
    // Immediate, without the 0.5 s wait (followers teleported next to the deer use it).
    void SetSwimKostil(bool value);

    // While set, movement comes from outside (a navigation agent); the controller only
    // animates, jumps, attacks and acts.
    bool externalMovement = false;
    engine::Vec3 externalVelocity{0};

    // Attack windows: -1 all triggers on, 0 all off, n the triggers with that index.
    void AttackTriggerSet(int index);
    const std::vector<AttackTrigger*>& attackTriggers() const { return attackTriggers_; }

    // Bound in scene data to the player's jump and attack sounds.
    engine::Event<> OnJump;
    engine::Event<> OnAttack;

    bool isGrounded() const { return grounded_; }
    float verticalSpeed() const { return verticalSpeed_; }
    // Current horizontal speed, m/s.
    float CurrentSpeed() const { return currentSpeed_; }
    engine::Animator* animator() const { return animator_; }

    // The shared state machine every animal of the kit plays.
    static std::shared_ptr<const engine::AnimatorController> DefaultController();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnAnimationEvent(std::string name);
    void SetSwimDebounced(bool value);
    float GroundHeightAt(const engine::Vec3& position, bool& found) const;
    // The part of `step` the body can take before an obstacle, sliding along a wall it meets
    // at a slant.
    engine::Vec3 BlockedStep(const engine::Vec3& pos, const engine::Vec3& step) const;
    bool WaterSurfaceAt(const engine::Vec3& position, float& surface) const;
    void UpdateAnimator(float speed, float maxSpeed);
    void TakePhysicsRise();

    engine::Animator* animator_ = nullptr;
    std::vector<AttackTrigger*> attackTriggers_;
    engine::Vec3 moveWorld_{0};
    float moveTurn_ = 0;
    bool moveCameraRelative_ = true;
    bool grounded_ = true;
    float verticalSpeed_ = 0;
    float currentSpeed_ = 0;
    bool wasAttacking_ = false;
    bool wasJumpHeld_ = false;
    bool dead_ = false;
    int eventId_ = 0;
};

} // namespace Fernwick::Game
