/*
 * Changes a tween through a weak reference to its TweenData. An option locks the reference, writes
 * fields that TweenSystem reads on its next step, and returns a copy of the handle for chaining.
 * Delay and start value count until the tween starts; ease, loops, time source and callback can
 * also change while it runs.
 */
#include "engine/tween/TweenHandle.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// The returned shared_ptr keeps the data alive while the caller works on it.
std::shared_ptr<TweenData> TweenHandle::Live() const {
    auto d = data_.lock();
    return d && !d->finished ? d : nullptr;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (auto d = Live()) {
        if (!std::isfinite(seconds) || seconds < 0) {
            if (Engine::HasCurrent())
                Engine::Current().GetOrAddSystem<TweenSystem>().WarnOnce("Tween: delay must be finite and >= 0; using 0");
            seconds = 0;
        }
        if (!d->started) d->delay = seconds;
    }
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto d = Live()) d->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (auto d = Live()) {
        // Negative counts become -1 and 0 becomes 1, so -5 repeats forever and 0 plays once.
        d->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        d->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUnscaledTime(bool unscaled) const {
    if (auto d = Live()) d->unscaled = unscaled;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (auto d = Live()) d->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::SetLink(Object* object) const {
    if (auto d = Live(); d && object) {
        d->lives.push_back(object->Life());
        if (!d->host) d->host = TweenSystem::HostOf(object);
    }
    return *this;
}

TweenHandle TweenHandle::From(float value) const { return From(Vec3(value)); }

TweenHandle TweenHandle::From(const Vec3& value) const {
    if (auto d = Live(); d && !d->started) {
        // w takes x so that From(float) fills all four parts: From(0.5f) gives (0.5, 0.5, 0.5,
        // 0.5), which suits one-value and colour tweens alike.
        d->from = Vec4(value, value.x);
        d->hasFrom = true;
    }
    return *this;
}

TweenHandle TweenHandle::From(const Color& value) const {
    if (auto d = Live(); d && !d->started) {
        d->from = Vec4(value.r, value.g, value.b, value.a);
        d->hasFrom = true;
    }
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    auto d = Live();
    if (!d) return;
    // Completing needs the system, which applies the end value and runs the callback. With no
    // engine or system the tween is just flagged below.
    if (complete && Engine::HasCurrent()) {
        if (auto* sys = Engine::Current().GetSystem<TweenSystem>()) {
            sys->Finish(*d, true);
            return;
        }
    }
    // The flag is enough: AfterUpdate skips the tween and erases it after its loop.
    d->finished = true;
}

bool TweenHandle::IsActive() const { return Live() != nullptr; }
bool TweenHandle::IsPlaying() const {
    auto d = Live();
    return d && d->started;
}
float TweenHandle::duration() const {
    // Locks directly instead of using Live(), so a finished tween reports its duration until its
    // data is freed.
    auto d = data_.lock();
    return d ? d->duration : 0;
}

} // namespace engine
