#pragma once
// Moves the bones of a four-limbed rig (or a two-legged one) procedurally from an animation
// state: the state's name or tag picks the motion (walk, run, swim, jump, attack, eat, die, idle),
// its normalised time the phase. Reads the Animator on this object or a parent when there is
// one (cross-fades blend the two poses); otherwise uses `manual`.
// Nobody needs the bones of a rig nobody sees: unless `keepPosed`, a rig is posed only while
// one of its skinned bodies was seen last frame, and a body about to draw calls CatchUp, so a
// rig coming into view is posed for the very frame it shows up.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Animator;
class SkinnedMeshRenderer;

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
    // Gameplay reads these bones (things ride on them, points are taken from them): pose every
    // frame, seen or not.
    bool keepPosed = false;

    static PoseMotion Classify(std::string_view stateNameOrTag);
    // Call after the bones are set: remembers their rest poses.
    void CaptureRest();
    void LateUpdate() override;
    // Poses for the given state at once (tests, tools).
    void Apply(const std::string& state, float normalizedTime, const std::string& previous = {},
               float previousTime = 0, float weight = 1);
    // Poses for this frame if LateUpdate left it for later.
    void CatchUp();
    // LateUpdate left this frame's pose for later: no body of the rig was seen.
    bool poseOwed() const { return owed_; }

private:
    struct Pose {
        std::array<float, 4> limb{}, shin{};
        float neck = 0, head = 0, jaw = 0, tailYaw = 0, tailPitch = 0, ears = 0;
        float bob = 0, pitch = 0, roll = 0, lift = 0;
    };
    // What a bone was last asked for and what it then held: the same again means nothing to do.
    struct LastSet {
        Vec3 euler{0};
        Quat held{1, 0, 0, 0};
        bool valid = false;
    };
    struct Memo {
        std::string name;
        PoseMotion motion = PoseMotion::Idle;
    };
    Pose Evaluate(PoseMotion m, float t) const;
    static Pose Blend(const Pose& a, const Pose& b, float w);
    void Set(WeakRef<GameObject>& bone, int restIndex, const Vec3& eulerDegrees);
    void ApplyMotion(PoseMotion m, float t, const PoseMotion* previous, float previousTime, float weight);
    // Classify, remembering the last few names: animators hand the same few every frame.
    PoseMotion MotionOf(std::string_view stateNameOrTag);
    void PoseNow();
    bool Seen() const;

    std::array<Quat, 16> rest_{};
    std::array<LastSet, 16> last_{};
    Vec3 cgRest_{0};
    bool captured_ = false;
    bool owed_ = false;
    WeakRef<Animator> animator_;
    std::vector<WeakRef<SkinnedMeshRenderer>> bodies_;
    bool searched_ = false;
    std::array<Memo, 4> memo_{};
    size_t memoNext_ = 0;
};

} // namespace engine
