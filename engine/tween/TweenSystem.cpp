/*
 * Owns the running tweens and moves them on in AfterUpdate. A tween passes from Add through its
 * delay in Advance to Begin, which fixes the start value and ends rivals, then through Apply until
 * Finish sets the end value and runs the callback. Ending a tween means setting its finished flag;
 * the lists are cleaned after the tick loop, so callbacks can kill or add tweens while it runs.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject* TweenSystem::HostOf(Object* object) {
    if (auto* c = dynamic_cast<Component*>(object)) return &c->gameObject();
    return dynamic_cast<GameObject*>(object);
}

// A tween added during a tick waits in added_ and gets its first step in the next AfterUpdate, not
// a share of the current delta.
TweenHandle TweenSystem::Add(std::shared_ptr<TweenData> tween) {
    tween->id = ++nextId_;
    TweenHandle handle(tween);
    (ticking_ ? added_ : tweens_).push_back(std::move(tween));
    return handle;
}

bool TweenSystem::Alive(const TweenData& t) const {
    // Lives come first: host is a raw pointer, and the early return keeps it from being read once
    // a life has ended.
    for (auto& l : t.lives)
        if (!l || !l->alive) return false;
    if (t.host && !t.host->activeInHierarchy()) return false;
    if (t.host && t.host->IsDestroyed()) return false;
    return true;
}

void TweenSystem::AfterUpdate() {
    auto& time = Engine::Current().TimeData();
    const float scaled = time.deltaTime, real = time.unscaledDeltaTime;
    ticking_ = true;
    // Index loop: callbacks may kill other tweens (flags only) or add new ones (to added_).
    for (size_t i = 0; i < tweens_.size(); ++i) {
        auto t = tweens_[i];
        if (t->finished) continue;
        if (!Alive(*t)) {
            t->finished = true;
            continue;
        }
        Advance(*t, t->unscaled ? real : scaled);
    }
    ticking_ = false;
    // Erasing waits until the loop is over, since it would shift the indices the loop counts on.
    std::erase_if(tweens_, [](auto& t) { return t->finished; });
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

void TweenSystem::Begin(TweenData& t) {
    t.started = true;
    if (!t.hasFrom && t.get) t.from = t.get();
    if (t.mask == 0 || !t.target) return;
    // Masks clash when they share a bit: Scale (0x7) ends a running ScaleX (0x1), while ScaleX and
    // ScaleY (0x1 & 0x2 = 0) run side by side.
    auto clash = [&](const std::shared_ptr<TweenData>& o) {
        if (o.get() == &t || o->finished || !o->started) return;
        if (o->target == t.target && o->property == t.property && (o->mask & t.mask)) o->finished = true;
    };
    for (auto& o : tweens_) clash(o);
    for (auto& o : added_) clash(o);
}

void TweenSystem::Advance(TweenData& t, float dt) {
    if (!t.started) {
        t.delayElapsed += dt;
        if (t.delayElapsed < t.delay) return;
        // Carries the time beyond the delay into the first step. With a delay of 0.2 and 0.22
        // elapsed, the tween begins 0.02 in.
        dt = t.delayElapsed - t.delay;
        Begin(t);
    }
    // Must come before the loop below: with duration 0 and endless loops, subtracting the duration
    // would get nowhere. Such a tween finishes at once whatever its loop count.
    if (t.duration <= 0) {
        Finish(t, true);
        return;
    }
    t.elapsed += dt;
    // A long frame can pass several loops. With duration 0.5, 3 loops and elapsed 1.2, two passes
    // leave 0.2 and loopsDone 2, so progress 0.4 of the third loop is applied.
    while (!t.finished) {
        if (t.elapsed < t.duration) {
            Apply(t, t.elapsed / t.duration, t.loopsDone);
            return;
        }
        if (t.loops >= 0 && t.loopsDone + 1 >= t.loops) {
            Finish(t, true);
            return;
        }
        t.elapsed -= t.duration;
        ++t.loopsDone;
    }
}

void TweenSystem::Apply(TweenData& t, float progress, int loopIndex) {
    if (!t.set) return;
    // Odd loops run backwards. Mirroring before easing makes the way back retrace the same curve:
    // 0.25 is eased as 0.75.
    if (t.loopType == LoopType::Yoyo && loopIndex % 2 == 1) progress = 1 - progress;
    float e = EaseValue(t.ease, progress);
    t.set(t.from + (t.to - t.from) * e);
}

void TweenSystem::Finish(TweenData& t, bool runCallback) {
    if (t.finished) return;
    if (runCallback && Alive(t)) {
        // Completing during the delay still begins the tween, so the start value is read and
        // rivals end.
        if (!t.started) Begin(t);
        // The last loop's index decides where a yoyo rests: with 2 loops it is 1, so progress 1 is
        // mirrored to 0 and the start value is set.
        int last = t.loops > 0 ? t.loops - 1 : t.loopsDone;
        Apply(t, 1, last);
        // Set before the callback, so a Kill from inside it finds the tween finished and does not
        // complete it twice.
        t.finished = true;
        RunCallback(t);
        return;
    }
    t.finished = true;
}

void TweenSystem::RunCallback(TweenData& t) {
    if (!t.onComplete) return;
    // Moved to a local so the callback and what it captured are released once it has run.
    auto cb = std::move(t.onComplete);
    t.onComplete = nullptr;
    try {
        cb();
    } catch (const std::exception& ex) {
        Log::Error(std::string("Exception in tween completion callback: ") + ex.what());
    } catch (...) {
        Log::Error("Exception in tween completion callback: unknown exception");
    }
}

void TweenSystem::WarnOnce(const std::string& message) {
    if (warned_.insert(message).second) Log::Warning(message);
}

int TweenSystem::Kill(const void* target, bool complete) {
    // Null would otherwise match tweens made without a target.
    if (!target) return 0;
    int n = 0;
    // Copies: a completion callback may add tweens.
    auto all = tweens_;
    all.insert(all.end(), added_.begin(), added_.end());
    for (auto& t : all) {
        if (t->finished || t->target != target) continue;
        Finish(*t, complete);
        ++n;
    }
    return n;
}

void TweenSystem::KillAll() {
    for (auto& t : tweens_) t->finished = true;
    for (auto& t : added_) t->finished = true;
}

bool TweenSystem::IsTweening(const void* target) const {
    auto match = [&](auto& t) { return !t->finished && t->target == target; };
    return std::any_of(tweens_.begin(), tweens_.end(), match) || std::any_of(added_.begin(), added_.end(), match);
}

int TweenSystem::ActiveCount() const {
    auto live = [](auto& t) { return !t->finished; };
    return int(std::count_if(tweens_.begin(), tweens_.end(), live) + std::count_if(added_.begin(), added_.end(), live));
}

} // namespace engine
