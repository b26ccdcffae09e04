#pragma once
// Plays an AnimatorController: parameters set by the game drive transitions between states;
// the play head (state, normalised time, cross-fade from the previous state) is what the
// renderer poses models from. Animators advance after Update and routines (AnimatorSystem),
// or in the physics step for AnimatePhysics.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int nameHash = 0;  // same as shortNameHash: there is one layer
    int tagHash = 0;
    // Grows past 1 as the state plays (integer part = completed loops).
    float normalizedTime = 0;
    float length = 0;  // seconds
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

// For the renderer: the current state's pose time, and the state it is fading out of.
struct AnimatorPlayHead {
    std::string_view stateName;
    std::string_view tag;
    float normalizedTime = 0;  // 0..1: wrapped when looping, clamped otherwise
    std::string_view previousStateName;  // empty when not blending
    std::string_view previousTag;
    float previousNormalizedTime = 0;
    float weight = 1;  // of the current state; 1 - weight for the previous one
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // Stable across runs and builds (FNV-1a of the UTF-8 bytes).
    static int StringToHash(std::string_view name);

    // Resets parameters to the controller's defaults and enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Parameters the controller does not declare are created on first set (reads give 0).
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    // Stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int id) const { return GetBool(id); }

    // Jumps straight into a state (no cross-fade). Unknown names are logged and ignored.
    void Play(std::string_view stateName, float normalizedTime = 0);
    void CrossFade(std::string_view stateName, float durationSeconds, float normalizedTime = 0);

    // Only one layer exists; the index is accepted for familiarity.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }
    std::string_view CurrentStateName() const;
    std::string_view CurrentStateTag() const;
    float NormalizedTime() const;  // 0..1, see AnimatorPlayHead
    AnimatorPlayHead PlayHead() const;
    // Length in seconds of a named state (0 if unknown).
    float StateLength(std::string_view stateName) const;

    // Raised with the event's name as the play head passes it.
    Event<std::string> animationEvent;

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Advances by dt seconds (already chosen by the update mode). The system calls this;
    // tools may too.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        int hash;
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
        bool typeWarned = false;
    };
    struct Condition {
        int param;
        AnimatorConditionMode mode;
        float threshold;
        // Where the parameter sits in params_, once found: parameters are only ever added
        // (until the next Build, which makes new conditions).
        mutable int slot = -1;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float duration;
        float offset;
        bool canTransitionToSelf;
    };
    struct StateRun {
        int index = -1;
        float time = 0;  // normalised, unbounded
    };

    Param* FindParam(int hash);
    const Param* FindParam(int hash) const;
    Param* ParamOf(const Condition& c) const;
    Param& ParamFor(int hash, AnimatorParameterType type);
    void Build();
    void Enter(int state, float normalizedTime, float blendSeconds);
    bool ConditionsHold(const Transition& t) const;
    bool ExitTimeReached(const Transition& t, float before, float after) const;
    void FireEvents(int state, float before, float after, bool inclusiveStart);
    float PoseTime(const StateRun& run) const;
    int FindState(std::string_view name) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Param> params_;
    std::vector<Transition> transitions_;
    std::vector<int> stateHashes_;
    std::vector<int> tagHashes_;
    StateRun current_;
    StateRun previous_;
    bool justEntered_ = false;
    uint64_t epoch_ = 0;  // bumped on every state change
    float blendDuration_ = 0;
    float blendElapsed_ = 0;
};

} // namespace engine
