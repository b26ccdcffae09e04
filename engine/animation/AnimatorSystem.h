#pragma once
// Advances every enabled Animator once per frame after Update and routines (so parameters
// set this frame take effect this frame), and AnimatePhysics ones in each physics step.
#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    void Add(Animator* animator);
    void Remove(Animator* animator);
    size_t Count() const;

    void FixedStep(float dt) override;
    void AfterUpdate() override;

private:
    void Compact();
    std::vector<Animator*> animators_;
    int iterating_ = 0;
};

} // namespace engine
