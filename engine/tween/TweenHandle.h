#pragma once
// A reference to a tween with chainable options. Options set on a finished or killed tween
// (or an empty handle) do nothing; a handle may outlive its tween and its engine.
//   Tween::Scale(t, 1, 0.3f).SetDelay(0.2f).SetEase(Ease::OutBack).SetUnscaledTime().OnComplete(next);
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/TweenData.h"

namespace engine {

class Object;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenData> data) : data_(std::move(data)) {}

    // Scaled seconds before the tween starts (real seconds with unscaled time). The start
    // value is read when the delay ends.
    TweenHandle SetDelay(float seconds) const;
    TweenHandle SetEase(Ease ease) const;
    // count plays in all; -1 forever (the completion callback then never runs).
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    // Runs on real time: keeps going at time scale 0.
    TweenHandle SetUnscaledTime(bool unscaled = true) const;
    // Runs once, after the last loop; not when the tween is killed or replaced.
    TweenHandle OnComplete(std::function<void()> callback) const;
    // Also ends the tween (without callback) when this object is destroyed or deactivated,
    // e.g. the component whose method the callback calls.
    TweenHandle SetLink(Object* object) const;
    // Start value instead of the current one.
    TweenHandle From(float value) const;
    TweenHandle From(const Vec3& value) const;
    TweenHandle From(const Color& value) const;

    // Ends the tween now; complete=true first jumps to the end value and runs the callback.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    bool IsActive() const;
    // Past its delay.
    bool IsPlaying() const;
    float duration() const;
    explicit operator bool() const { return IsActive(); }

    std::shared_ptr<TweenData> Data() const { return data_.lock(); }

private:
    std::shared_ptr<TweenData> Live() const;
    std::weak_ptr<TweenData> data_;
};

} // namespace engine
