#pragma once
// Maps the rigid-body character's state onto its animator's parameters.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Animator;
struct AnimatorController;
}

namespace Fernwick::Game {

class IControlable;

class ChracterAnimator : public engine::Component {
public:
    enum class State { Idle = 0, Move = 1, Attack = 2, Death = 3, Hit = 4, InAir = 5 };

    IControlable* controlable = nullptr;
    engine::Animator* animator = nullptr;

    // Idle, Run, Attack, Jump, Hit and Death, driven by the parameters SetState writes.
    static std::shared_ptr<const engine::AnimatorController> DefaultController();

    void SetState(State state);
    State state() const { return state_; }

    void Start() override;

private:
    State state_ = State::Idle;
};

} // namespace Fernwick::Game
