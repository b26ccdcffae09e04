#pragma once
// An animator's state machine as plain data. One controller is shared (by shared_ptr) by
// every animator that plays it; each animator keeps its own parameters and play head.
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// IsTrue on a trigger means "the trigger is set"; taking the transition consumes it.
enum class AnimatorConditionMode { Greater, Less, Equals, NotEqual, IsTrue, IsFalse };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::IsTrue;
    float threshold = 0;  // compared as int for Int parameters
};

// Fired once per loop when the play head passes normalizedTime (0..1).
struct AnimatorEventDef {
    float normalizedTime = 0;
    std::string name;
};

struct AnimatorStateDef {
    std::string name;
    std::string tag;
    float length = 1;  // seconds at speed 1
    float speed = 1;
    bool loop = true;
    std::vector<AnimatorEventDef> events;
};

struct AnimatorTransitionDef {
    std::string from;  // empty: any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0.1f;  // cross-fade, seconds
    float offset = 0;  // normalised start time in the destination
    // Only meaningful for any-state transitions: may restart the state it is already in.
    bool canTransitionToSelf = false;
};

struct AnimatorController {
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorStateDef> states;
    // Earlier entries win; any-state transitions are checked before the current state's.
    std::vector<AnimatorTransitionDef> transitions;
    std::string defaultState;  // empty: the first state
};

} // namespace engine
