/*
 * Builds tweens and hands them to the current engine's TweenSystem, which advances them frame by
 * frame. The typed calls wrap a getter and a setter around one property, pack the value into a
 * Vec4 and go through Custom, which checks the input and fills a TweenData. The property is not
 * touched here: the getter runs when the tween starts and the setter on its later steps. Kill and
 * IsTweening pass straight on to the system.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

TweenSystem& Tween::System() { return Engine::Current().GetOrAddSystem<TweenSystem>(); }

namespace {
bool Finite(const Vec4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// The transform is the target, the pointer Kill(Transform&) compares, while its game object
// supplies the life. The callers' lambdas hold a bare reference to the transform, so they rely on
// TweenSystem checking that life before each step.
TweenHandle OnTransform(Transform& t, unsigned mask, std::function<Vec4()> get, std::function<void(const Vec4&)> set,
                        const Vec4& to, float duration, TweenProperty property) {
    return Tween::Custom(&t, &t.gameObject(), property, mask, std::move(get), std::move(set), to, duration);
}
} // namespace

TweenHandle Tween::Custom(const void* target, Object* life, TweenProperty property, unsigned mask,
                          std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to,
                          float duration) {
    auto& sys = System();
    if (life && !life->IsAlive()) return {};
    if (!Finite(to)) {
        sys.WarnOnce("Tween: target value is not finite; tween not started");
        return {};
    }
    // NaN, infinite and negative durations become 0, which still makes a tween: it jumps to its
    // end value in the first tick after its delay.
    if (!std::isfinite(duration) || duration < 0) {
        sys.WarnOnce("Tween: duration must be finite and >= 0; using 0");
        duration = 0;
    }
    auto d = std::make_shared<TweenData>();
    d->target = target;
    d->property = property;
    d->mask = mask;
    // Without a life there is no host either, and the tween runs until it completes, is killed or
    // is replaced.
    if (life) {
        d->lives.push_back(life->Life());
        d->host = TweenSystem::HostOf(life);
    }
    d->get = std::move(get);
    d->set = std::move(set);
    d->to = to;
    d->duration = duration;
    return sys.Add(std::move(d));
}

TweenHandle Tween::Scale(Transform& t, float to, float duration) { return Scale(t, Vec3(to), duration); }

// Mask bits are x = 1, y = 2 and z = 4, so 0x7 overlaps both ScaleX (0x1) and ScaleY (0x2).
TweenHandle Tween::Scale(Transform& t, const Vec3& to, float duration) {
    return OnTransform(
        t, 0x7, [&t] { return Vec4(t.localScale(), 0); }, [&t](const Vec4& v) { t.SetLocalScale(Vec3(v)); },
        Vec4(to, 0), duration, TweenProperty::Scale);
}

TweenHandle Tween::ScaleX(Transform& t, float to, float duration) {
    return OnTransform(
        t, 0x1, [&t] { return Vec4(t.localScale().x); },
        [&t](const Vec4& v) {
            // Reads the scale afresh on each step, so y and z keep what other code or a ScaleY
            // tween gave them.
            Vec3 s = t.localScale();
            s.x = v.x;
            t.SetLocalScale(s);
        },
        Vec4(to), duration, TweenProperty::Scale);
}

TweenHandle Tween::ScaleY(Transform& t, float to, float duration) {
    return OnTransform(
        t, 0x2, [&t] { return Vec4(t.localScale().y); },
        [&t](const Vec4& v) {
            Vec3 s = t.localScale();
            // A single-axis value travels in x whichever axis it drives; the mask and this line
            // make it y.
            s.y = v.x;
            t.SetLocalScale(s);
        },
        Vec4(to), duration, TweenProperty::Scale);
}

TweenHandle Tween::Move(Transform& t, const Vec3& to, float duration) {
    return OnTransform(
        t, 0x7, [&t] { return Vec4(t.position(), 0); }, [&t](const Vec4& v) { t.SetPosition(Vec3(v)); },
        Vec4(to, 0), duration, TweenProperty::Position);
}

TweenHandle Tween::MoveY(Transform& t, float to, float duration) {
    return OnTransform(
        t, 0x2, [&t] { return Vec4(t.position().y); },
        [&t](const Vec4& v) {
            Vec3 p = t.position();
            p.y = v.x;
            t.SetPosition(p);
        },
        Vec4(to), duration, TweenProperty::Position);
}

TweenHandle Tween::MoveLocal(Transform& t, const Vec3& to, float duration) {
    return OnTransform(
        t, 0x7, [&t] { return Vec4(t.localPosition(), 0); }, [&t](const Vec4& v) { t.SetLocalPosition(Vec3(v)); },
        Vec4(to, 0), duration, TweenProperty::Position);
}

// With a null target and mask 0, Kill by target does not find this tween and no other replaces it.
// Its handle, KillAll or the owner's life can end it early.
TweenHandle Tween::ColorTo(Object* owner, std::function<Color()> get, std::function<void(const Color&)> set,
                           const Color& to, float duration) {
    if (!get || !set) return {};
    return Custom(
        nullptr, owner, TweenProperty::Color, 0, [get] { return ToVec4(get()); },
        [set](const Vec4& v) { set(ToColor(v)); }, ToVec4(to), duration);
}

// From marks the start value as given, so Begin skips the getter. The owner is also the target, so
// Kill(owner) ends these tweens.
TweenHandle Tween::Float(Object* owner, float from, float to, float duration, std::function<void(float)> set) {
    if (!set) return {};
    return Custom(
               owner, owner, TweenProperty::Custom, 0, [from] { return Vec4(from); },
               [set](const Vec4& v) { set(v.x); }, Vec4(to), duration)
        .From(from);
}

int Tween::Kill(Transform& t, bool complete) { return System().Kill(&t, complete); }
int Tween::Kill(const Object* target, bool complete) { return System().Kill(target, complete); }
void Tween::KillAll() { System().KillAll(); }
// Also true for a tween still waiting out its delay.
bool Tween::IsTweening(Transform& t) { return System().IsTweening(&t); }
bool Tween::IsTweening(const Object* target) { return System().IsTweening(target); }

} // namespace engine
