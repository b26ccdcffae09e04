/*
 * Keeps the list of registered animators and calls Advance on them, with the update mode choosing
 * the pass and the time step an animator gets. Both passes raise iterating_ while they walk, so
 * Remove only blanks a slot then, and the pass compacts the list when it is done.
 */
#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    // Event handlers may disable animators while we walk the list: blank the slot, compact later.
    for (auto& a : animators_)
        if (a == animator) a = nullptr;
    if (!iterating_) Compact();
}

size_t AnimatorSystem::Count() const {
    return size_t(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::Compact() { std::erase(animators_, nullptr); }

void AnimatorSystem::FixedStep(float dt) {
    ++iterating_;
    // Indexing with size() read again each turn stays valid when a handler adds an animator and
    // the vector reallocates; the newcomer is reached in the same pass.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (auto* a = animators_[i]; a && a->updateMode == AnimatorUpdateMode::AnimatePhysics) a->Advance(dt);
    --iterating_;
    Compact();
}

void AnimatorSystem::AfterUpdate() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    ++iterating_;
    for (size_t i = 0; i < animators_.size(); ++i) {
        auto* a = animators_[i];
        if (!a) continue;
        if (a->updateMode == AnimatorUpdateMode::Normal) a->Advance(scaled);
        else if (a->updateMode == AnimatorUpdateMode::UnscaledTime) a->Advance(unscaled);
    }
    --iterating_;
    Compact();
}

} // namespace engine
