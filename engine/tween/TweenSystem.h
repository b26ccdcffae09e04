#pragma once
// Runs every tween once per frame after Update and routines (before LateUpdate, so camera
// and follow code see this frame's values). Scaled tweens advance by the scaled delta
// (frozen at time scale 0), unscaled ones by the real delta.
//
// Lifetime: a tween ends without its callback when its target (or a linked object) is
// destroyed or its object is inactive in the hierarchy when the tween runs.
// Replacement: when a tween starts (its delay over), any started tween on the same target
// and property with overlapping axes is killed without its callback. A delayed tween
// waiting to start replaces nothing yet, so "grow, then shrink after a delay" works.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;
class GameObject;

class TweenSystem : public EngineSystem {
public:
    int Order() const override { return 100; }
    void AfterUpdate() override;

    TweenHandle Add(std::shared_ptr<TweenData> tween);
    // Ends every tween on target; returns how many ended.
    int Kill(const void* target, bool complete = false);
    void KillAll();
    bool IsTweening(const void* target) const;
    int ActiveCount() const;
    // Ends the tween; with runCallback it first jumps to the end value.
    void Finish(TweenData& tween, bool runCallback);

    // The GameObject whose activity governs a component's or object's tween.
    static GameObject* HostOf(Object* object);
    // Bad values are reported once per message, not every frame a caller repeats them.
    void WarnOnce(const std::string& message);

private:
    bool Alive(const TweenData& t) const;
    void Begin(TweenData& t);
    void Advance(TweenData& t, float dt);
    void Apply(TweenData& t, float progress, int loopIndex);
    void RunCallback(TweenData& t);

    std::vector<std::shared_ptr<TweenData>> tweens_;
    std::vector<std::shared_ptr<TweenData>> added_;  // created during a tick (callbacks)
    bool ticking_ = false;
    uint64_t nextId_ = 0;
    std::unordered_set<std::string> warned_;
};

} // namespace engine
