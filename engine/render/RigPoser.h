#pragma once
// Moves the bones of a four-limbed rig (or a two-legged one) procedurally from an animation
// state: the state's name or tag picks the motion (walk, run, swim, jump, attack, eat, die, idle),
// its normalised time the phase. Reads the Animator on this object or a parent when there is
// one (cross-fades blend the two poses); otherwise uses `manual`.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Animator;

enum class PoseMotion { Idle, Walk, Run, Swim, Jump, Attack, Eat, Die };

struct PoseInput {
    std::string state = "Idle";
    float normalizedTime = 0;
};

class RigPoser : public Component {
public:
    // Bones by role; empty ones are skipped. Limbs: front left, front right, back left, back right.
    WeakRef<GameObject> cg, neck, neckHead, head, jaw, tail, earL, earR;
    std::array<WeakRef<GameObject>, 4> limbs, shins;
    bool biped = false;  // limbs 0–1 are arms, 2–3 legs
    // Used when no Animator is found; normalizedTime advances by itself at `cycleSeconds`.
    PoseInput manual;
    bool advanceManual = true;
    float cycleSeconds = 0.9f;

    static PoseMotion Classify(const std::string& stateNameOrTag);
    // Call after the bones are set: remembers their rest poses.
    void CaptureRest();
    void LateUpdate() override;
    // Poses for the given state at once (tests, tools).
    void Apply(const std::string& state, float normalizedTime, const std::string& previous = {},
               float previousTime = 0, float weight = 1);

private:
    struct Pose {
        std::array<float, 4> limb{}, shin{};
        float neck = 0, head = 0, jaw = 0, tailYaw = 0, tailPitch = 0, ears = 0;
        float bob = 0, pitch = 0, roll = 0, lift = 0;
    };
    Pose Evaluate(PoseMotion m, float t) const;
    static Pose Blend(const Pose& a, const Pose& b, float w);
    void Set(WeakRef<GameObject>& bone, int restIndex, const Vec3& eulerDegrees);

    std::array<Quat, 16> rest_{};
    Vec3 cgRest_{0};
    bool captured_ = false;
    WeakRef<Animator> animator_;
    bool searched_ = false;
};

} // namespace engine
