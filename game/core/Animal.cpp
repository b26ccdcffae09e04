/*
 * Turns an animal's input flags and movement direction into its position, rotation and animator
 * state, one frame at a time. Update does the work in a fixed order: death, attack and action
 * requests, a probe of ground and water, then gait, turn, jump, horizontal step and height. Code
 * and animator feed each other: Update sets triggers and reads the playing state's tag to decide
 * what may start, while clip events come back to open and close the attack triggers. The grounded,
 * swim and vertical speed values carry over from frame to frame, so each step relies on what the
 * last frame left.
 */
#include "game/core/Animal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AttackTrigger.h"
#include "game/core/WaterVolume.h"

namespace Fernwick::Game {

using engine::Vec3;
namespace math = engine::math;

std::shared_ptr<const engine::AnimatorController> Animal::DefaultController() {
    // Built on the first call and then handed to every caller; it is const because a change made
    // for one animal would show on all of them.
    static std::shared_ptr<const engine::AnimatorController> shared = [] {
        using namespace engine;
        auto c = std::make_shared<AnimatorController>();
        auto param = [&](const char* n, AnimatorParameterType t) { c->parameters.push_back({n, t}); };
        param("Speed", AnimatorParameterType::Float);
        param("Vertical", AnimatorParameterType::Float);
        param("Swim", AnimatorParameterType::Bool);
        param("Grounded", AnimatorParameterType::Bool);
        param("Death", AnimatorParameterType::Bool);
        param("Jump", AnimatorParameterType::Trigger);
        param("Attack", AnimatorParameterType::Trigger);
        param("ActionStart", AnimatorParameterType::Trigger);
        param("Damaged", AnimatorParameterType::Trigger);
        param("Stun", AnimatorParameterType::Trigger);
        param("Action", AnimatorParameterType::Int);

        c->states.push_back({"Locomotion", "Locomotion", 1.0f, 1, true, {}});
        c->states.push_back({"Swim", "Swim", 1.2f, 1, true, {}});
        c->states.push_back({"Jump", "Jump", 0.7f, 1, false, {}});
        c->states.push_back({"Fall", "Fall", 0.5f, 1, true, {}});
        // The bite opens the attack triggers in its middle third.
        c->states.push_back({"Attack", "Attack", 0.6f, 1, false, {{0.3f, "Attack:-1"}, {0.65f, "Attack:0"}}});
        c->states.push_back({"Action", "Action", 1.6f, 1, false, {}});
        c->states.push_back({"Damaged", "Damaged", 0.35f, 1, false, {}});
        c->states.push_back({"Stun", "Stun", 1.0f, 1, false, {}});
        c->states.push_back({"Death", "Death", 1.2f, 1, false, {}});
        c->defaultState = "Locomotion";

        using M = AnimatorConditionMode;
        // Names no source state, so that death can cut in on whatever is playing.
        auto any = [&](const char* to, std::vector<AnimatorCondition> conds, float dur = 0.1f) {
            AnimatorTransitionDef t;
            t.to = to;
            t.conditions = std::move(conds);
            t.duration = dur;
            c->transitions.push_back(t);
        };
        auto from = [&](const char* f, const char* to, std::vector<AnimatorCondition> conds, bool exit,
                        float dur = 0.15f) {
            AnimatorTransitionDef t;
            t.from = f;
            t.to = to;
            t.conditions = std::move(conds);
            t.hasExitTime = exit;
            t.exitTime = 1;
            t.duration = dur;
            c->transitions.push_back(t);
        };
        any("Death", {{"Death", M::IsTrue}}, 0.1f);
        from("Locomotion", "Attack", {{"Attack", M::IsTrue}}, false, 0.05f);
        from("Swim", "Attack", {{"Attack", M::IsTrue}}, false, 0.05f);
        from("Locomotion", "Jump", {{"Jump", M::IsTrue}}, false, 0.05f);
        from("Locomotion", "Action", {{"ActionStart", M::IsTrue}}, false);
        from("Locomotion", "Damaged", {{"Damaged", M::IsTrue}}, false, 0.05f);
        from("Locomotion", "Stun", {{"Stun", M::IsTrue}}, false, 0.05f);
        from("Locomotion", "Swim", {{"Swim", M::IsTrue}}, false, 0.3f);
        from("Locomotion", "Fall", {{"Grounded", M::IsFalse}}, false, 0.2f);
        from("Fall", "Locomotion", {{"Grounded", M::IsTrue}}, false, 0.1f);
        from("Fall", "Swim", {{"Swim", M::IsTrue}}, false, 0.2f);
        from("Swim", "Locomotion", {{"Swim", M::IsFalse}}, false, 0.3f);
        // The one-shot states have no condition for leaving: they go back to Locomotion at exit
        // time 1, once played through.
        for (const char* s : {"Jump", "Attack", "Action", "Damaged", "Stun"}) from(s, "Locomotion", {}, true);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return shared;
}

void Animal::Awake() {
    animator_ = GetComponent<engine::Animator>();
    if (animator_) {
        eventId_ = animator_->animationEvent.AddCallback([this](std::string name) { OnAnimationEvent(std::move(name)); });
    }
}

void Animal::Start() {
    // Gathered once: a trigger added to the children later is not switched by AttackTriggerSet.
    attackTriggers_ = gameObject().GetComponentsInChildren<AttackTrigger>(true);
}

// Update no longer runs to close the window, so a bite cut short by disabling must be closed here.
void Animal::OnDisable() { AttackTriggerSet(0); }

void Animal::Move(const Vec3& move, bool cameraRelative) {
    Vec3 m = move;
    // One bad component drops the whole vector, since a NaN would spread through the step into the
    // position.
    if (!std::isfinite(m.x) || !std::isfinite(m.y) || !std::isfinite(m.z)) m = Vec3(0);
    moveCameraRelative_ = cameraRelative;
    MovementAxis = m;
}

void Animal::SetAction(int id) {
    ActionID = id;
    // This is only a request. It stays set until Update finds no action or jump playing, starts
    // the action and clears the flag; a negative id is not started.
    Action = true;
}

engine::AnimatorStateInfo Animal::CurrentAnimState() const {
    if (!animator_) return {};
    return animator_->GetCurrentAnimatorStateInfo();
}

void Animal::SetSwimKostil(bool value) {
    if (value == swim) return;
    swim = value;
    // Stamping the time here makes the debounced switch wait its 0.5 s after an immediate change
    // too.
    swimChanged = engine::Time::time();
}

void Animal::SetSwimDebounced(bool value) {
    if (value == swim) return;
    // Keeps an animal at the water's edge from flickering between gaits: after a switch at 10.0 s,
    // a request to switch back is ignored until 10.5 s. A request that is still wanted must be
    // repeated, as Update does each frame.
    if (engine::Time::time() - swimChanged < 0.5f) return;
    swim = value;
    swimChanged = engine::Time::time();
}

void Animal::AttackTriggerSet(int index) {
    for (auto* t : attackTriggers_) {
        if (!t || t->IsDestroyed()) continue;
        // Index 0 closes everything, so a trigger whose own index is 0 opens only with -1.
        bool on = index == -1 || (index != 0 && t->index == index);
        // The trigger's collider goes with its object: the trigger switched it off at start.
        if (auto* c = t->Collider()) c->SetEnabled(on);
        t->gameObject().SetActive(on);
    }
}

void Animal::OnAnimationEvent(std::string name) {
    // The number follows the seven characters of the prefix: "Attack:-1" gives -1 and opens all
    // the triggers. Text that is not a number leaves index at 0, which closes them.
    if (name.rfind("Attack:", 0) == 0) {
        int index = 0;
        auto s = std::string_view(name).substr(7);
        std::from_chars(s.data(), s.data() + s.size(), index);
        AttackTriggerSet(index);
    }
}

float Animal::GroundHeightAt(const Vec3& p, bool& found) const {
    engine::RaycastHit hit;
    // The ray starts well above the feet, 2.1 m with the default step height, so ground higher
    // than a step is found too and Update can refuse it. When nothing is hit the height passed in
    // comes back, so callers must look at found.
    found = engine::Physics::Raycast(p + Vec3(0, stepHeight + 1.5f, 0), Vec3(0, -1, 0), hit, 200.0f, groundMask,
                                     engine::QueryTriggerInteraction::Ignore);
    return found ? hit.point.y : p.y;
}

Vec3 Animal::BlockedStep(const Vec3& pos, const Vec3& step) const {
    const float length = glm::length(step);
    // An empty mask, the default, turns obstacle checks off. The length test also guards the
    // division below.
    if (!obstacleMask || length <= 1e-5f) return step;
    const Vec3 body = pos + Vec3(0, 0.8f, 0);
    auto cast = [&](const Vec3& dir, float distance, engine::RaycastHit& hit) {
        // Looks 5 cm past the step so that the same gap can be kept from the wall: a 0.10 m step
        // towards a wall hit at 0.12 m becomes 0.07 m.
        return engine::Physics::SphereCast(body, bodyRadius, dir, hit, distance + 0.05f, obstacleMask,
                                           engine::QueryTriggerInteraction::Ignore);
    };
    const Vec3 dir = step / length;
    engine::RaycastHit hit;
    if (!cast(dir, length, hit)) return step;
    Vec3 normal(hit.normal.x, 0, hit.normal.z);
    // A surface facing straight up or down gives no horizontal direction to slide along, so the
    // body just stops short of it.
    if (glm::length(normal) < 1e-4f) return dir * std::max(0.0f, hit.distance - 0.05f);
    normal = math::Normalized(normal);
    // Touching a wall and heading off it or along it: nothing is in the way.
    if (glm::dot(dir, normal) >= -1e-3f) return step;
    // Into it at a slant: up to it, then slide along it with what is left of the step, as far
    // as that is clear. Only a push straight at the wall stops the body.
    const Vec3 upTo = dir * std::max(0.0f, hit.distance - 0.05f);
    Vec3 along = step - upTo;
    // Takes out the part that pushes into the wall. A 0.10 m step at 45 degrees to a wall already
    // within the gap has upTo zero and slides about 0.07 m.
    along -= normal * glm::dot(along, normal);
    const float slide = glm::length(along);
    if (slide <= 1e-5f) return upTo;
    engine::RaycastHit side;
    // The slide is shortened only by a surface that faces against it, as in a corner; the wall
    // being slid along is square to the slide and does not count.
    if (cast(along / slide, slide, side) &&
        glm::dot(along / slide, math::Normalized(Vec3(side.normal.x, 0, side.normal.z))) < -1e-3f)
        along *= std::max(0.0f, side.distance - 0.05f) / slide;
    return upTo + along;
}

bool Animal::WaterSurfaceAt(const Vec3& p, float& surface) const { return WaterVolume::SurfaceAt(p, surface); }

void Animal::UpdateAnimator(float speed, float maxSpeed) {
    if (!animator_) return;
    animator_->SetFloat("Speed", speed);
    animator_->SetFloat("Vertical", maxSpeed > 0 ? std::min(1.0f, speed / maxSpeed) : 0.0f);
    animator_->SetBool("Swim", swim);
    // Swimming clears grounded_ each frame, so without the swim flag here the Fall state could be
    // entered in the water.
    animator_->SetBool("Grounded", grounded_ || swim);
    // Legs cycle faster with the gait; the gait's animator factor scales it.
    float cycle = 1.0f;
    // With the default gaits the run cycle starts above 4.1 m/s and the trot cycle above 1.9.
    // Below that the rate follows the speed, 0.8 m/s giving 0.5, with a floor of 0.4 so that a
    // standing animal still moves.
    if (swim) cycle = swimSpeed.animator;
    else if (speed > trotBase + trotSpeed.position + 0.5f) cycle = runSpeed.animator * 1.6f;
    else if (speed > walkBase + walkSpeed.position + 0.3f) cycle = trotSpeed.animator * 1.25f;
    else cycle = walkSpeed.animator * std::max(0.4f, speed / std::max(0.1f, walkBase));
    animator_->speed = std::clamp(cycle, 0.1f, 4.0f);
}

// Movement is the controller's own, but a body handed to the physics (a deer made light and
// tied to a balloon) is pulled by it: the pull's rise joins the fall speed while airborne, so
// the light deer jumps higher and floats down. The body's velocity is taken each frame so
// that the physics never moves the deer on its own.
void Animal::TakePhysicsRise() {
    auto* body = gameObject().GetComponent<engine::Rigidbody>();
    if (!body || body->isKinematic || !body->isActiveAndEnabled()) return;
    const float rise = body->velocity().y;
    body->SetVelocity(Vec3(0));
    body->SetAngularVelocity(Vec3(0));
    // The body's velocity is cleared on the ground too, so a pull on a standing animal is dropped
    // instead of being saved up for its next jump.
    if (!grounded_ && std::isfinite(rise)) verticalSpeed_ += rise;
}

void Animal::Update() {
    float dt = engine::Time::deltaTime();
    // A stopped clock skips the whole frame; the speed worked out below also divides by dt.
    if (dt <= 0) return;
    engine::Transform& tr = transform();

    if (Death || life <= 0) {
        // dead_ remembers the last frame, so the animator is told once, while the attack triggers
        // are held closed for as long as Death is set.
        if (!dead_ && Death && animator_) animator_->SetBool("Death", true);
        dead_ = Death;
        if (Death) {
            AttackTriggerSet(0);
            return;
        }
    } else if (dead_) {
        dead_ = false;
        if (animator_) animator_->SetBool("Death", false);
    }

    auto state = CurrentAnimState();
    bool inAction = state.IsTag(actionTag);
    bool inAttack = state.IsTag(attackTag);
    bool inJump = state.IsTag(jumpTag);

    // Attack: a held button keeps biting, one bite at a time.
    if ((Attack1 || Attack2) && !inAttack && !inAction && animator_) {
        animator_->SetTrigger("Attack");
        OnAttack.Raise();
    }
    // A bite that is interrupted may never reach its closing event, so leaving the attack state
    // closes the triggers as well.
    if (!inAttack && wasAttacking_) AttackTriggerSet(0);
    wasAttacking_ = inAttack;

    if (Action && ActionID >= 0 && !inAction && !inJump && animator_) {
        animator_->SetInteger("Action", ActionID);
        animator_->SetTrigger("ActionStart");
        Action = false;
    }
    // These two flags are not cleared here, unlike Action: the trigger is set again each frame
    // until the code that raised the flag lowers it.
    if (Damaged && animator_) animator_->SetTrigger("Damaged");
    if (Stun && animator_) animator_->SetTrigger("Stun");

    TakePhysicsRise();
    Vec3 pos = tr.position();
    float surface = 0;
    bool inWater = WaterSurfaceAt(pos, surface);
    bool groundFound = false;
    float groundY = GroundHeightAt(pos, groundFound);

    // The position belongs to the outside mover, so the frame ends here without a turn, jump, step
    // or fall. grounded_ is held true to keep the animator out of Fall.
    if (externalMovement) {
        currentSpeed_ = glm::length(Vec3(externalVelocity.x, 0, externalVelocity.z));
        if (inWater && surface - groundY > swimDepth) SetSwimDebounced(true);
        else SetSwimDebounced(false);
        grounded_ = true;
        UpdateAnimator(currentSpeed_, runBase + runSpeed.position);
        return;
    }

    // Desired direction and strength.
    Vec3 axis = MovementAxis;
    Vec3 dir(0);
    float strength = 0;
    float turn = 0;
    if (moveCameraRelative_) {
        dir = Vec3(axis.x, 0, axis.z);
        strength = std::min(1.0f, glm::length(dir));
        dir = math::Normalized(dir);
    } else {
        turn = std::clamp(axis.x, -1.0f, 1.0f);
        // A backward push clamps to 0: in this mode the animal can turn but not walk backwards.
        strength = std::clamp(axis.z, 0.0f, 1.0f);
        if (std::abs(turn) > 0.05f && strength < 0.05f) strength = 0;  // turning on the spot
    }

    bool locked = inAction || state.IsTag("Damaged") || state.IsTag("Stun");
    if (locked) strength = 0;

    // Gait.
    float speed;
    // The order is the priority: swimming ignores Shift, and Shift beats the push thresholds. The
    // push then scales the speed, so by default 0.5 walks at 0.8 m/s, 0.8 trots at 2.88 and a full
    // push with Shift runs at 7.
    if (swim) speed = swimBase + swimSpeed.position;
    else if (Shift && strength > 0.1f) speed = runBase + runSpeed.position;
    else if (strength > 0.65f || Speed2) speed = trotBase + trotSpeed.position;
    else speed = walkBase + walkSpeed.position;
    if (Speed1 && !Shift) speed = std::min(speed, walkBase + walkSpeed.position);
    speed = std::max(0.0f, speed) * strength;

    // Turn.
    if (moveCameraRelative_) {
        if (strength > 0.05f && !locked) {
            engine::Quat target = math::LookRotation(dir);
            // At 240 degrees per second a half turn takes 0.75 s. The step below follows the
            // body's forward, not dir, so the animal walks a curve while it turns.
            tr.SetRotation(math::RotateTowards(tr.rotation(), target, turnSpeed * dt));
        }
    } else if (!locked) {
        tr.Rotate(Vec3(0, 1, 0), turn * turnSpeed * dt, engine::Space::World);
    }
    // Keep the body upright whatever the rotation did.
    Vec3 fwd = tr.forward();
    fwd.y = 0;
    if (glm::length(fwd) > 1e-4f) tr.SetRotation(math::LookRotation(fwd));
    fwd = math::Normalized(fwd);

    // Jump.
    bool jumpPressed = Jump && !wasJumpHeld_;
    wasJumpHeld_ = Jump;
    if (jumpPressed && grounded_ && !swim && !locked && !inAttack) {
        verticalSpeed_ = jumpVelocity;
        grounded_ = false;
        if (animator_) animator_->SetTrigger("Jump");
        OnJump.Raise();
    }

    // Horizontal move, stopped by obstacles ahead.
    float forwardSpeed = speed + (!grounded_ && verticalSpeed_ > 0 ? jumpForward * strength : 0.0f);
    Vec3 step = BlockedStep(pos, fwd * forwardSpeed * dt);
    Vec3 next = pos + step;
    // Taken from the step really made, so the legs slow down against a wall.
    currentSpeed_ = dt > 0 ? glm::length(step) / dt : 0;

    // Vertical: ground, water, falling.
    bool nextGroundFound = false;
    float nextGround = GroundHeightAt(next, nextGroundFound);
    // Past the edge of the ground the height under the present position serves; with none there
    // either, the current height acts as a floor and the animal does not fall without end.
    if (!nextGroundFound) nextGround = groundFound ? groundY : next.y;
    // A wall-like rise too high to step is not walked into.
    if (grounded_ && nextGroundFound && nextGround - pos.y > stepHeight && !swim) {
        next.x = pos.x;
        next.z = pos.z;
        nextGround = groundY;
    }
    float nextSurface = 0;
    bool nextInWater = WaterSurfaceAt(next, nextSurface);
    bool deep = nextInWater && nextSurface - nextGround > swimDepth;
    SetSwimDebounced(deep);

    if (swim) {
        // With the surface at 10 m the body floats at 9.45, reached at no more than 3 m/s so that
        // entering the water does not snap it into place.
        float floatY = nextInWater ? nextSurface - swimSink : next.y;
        // Never sink below the ground of a shallow edge.
        floatY = std::max(floatY, nextGround);
        next.y = math::MoveTowards(pos.y, floatY, 3.0f * dt);
        verticalSpeed_ = 0;
        grounded_ = false;
    } else {
        verticalSpeed_ -= gravity * dt;
        float y = pos.y + verticalSpeed_ * dt;
        // The second test keeps the feet on falling ground: a dip of 0.2 m is followed at once,
        // while a 1 m ledge starts a fall. A jump has cleared grounded_ by now, so it is not
        // pulled back this way.
        if (y <= nextGround || (grounded_ && verticalSpeed_ <= 0 && y - nextGround < stepHeight)) {
            y = nextGround;
            verticalSpeed_ = 0;
            grounded_ = true;
        } else {
            grounded_ = false;
        }
        next.y = y;
    }
    tr.SetPosition(next);
    UpdateAnimator(currentSpeed_, runBase + runSpeed.position);
}

} // namespace Fernwick::Game
