#pragma once
// Tweens on the current engine's TweenSystem (see there for timing, lifetime and the
// replacement rule). Each call starts from the property's value when the tween starts and
// eases to `to` over `duration` seconds; the default ease is OutQuad, time is scaled.
//
// Colour, fade and fill work on any Object-derived type with color()/SetColor(Color) or
// fillAmount()/SetFillAmount(float): the UI's Graphic, Text, Image.
#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class Transform;

class Tween {
public:
    static TweenSystem& System();

    // Local scale.
    static TweenHandle Scale(Transform& t, float to, float duration);
    static TweenHandle Scale(Transform& t, const Vec3& to, float duration);
    static TweenHandle ScaleX(Transform& t, float to, float duration);
    static TweenHandle ScaleY(Transform& t, float to, float duration);
    // World position; MoveY drives the world Y alone.
    static TweenHandle Move(Transform& t, const Vec3& to, float duration);
    static TweenHandle MoveY(Transform& t, float to, float duration);
    static TweenHandle MoveLocal(Transform& t, const Vec3& to, float duration);

    template <class T> static TweenHandle ColorTo(T* target, const Color& to, float duration) {
        static_assert(std::is_base_of_v<Object, T>);
        if (!target) return {};
        return Custom(
            static_cast<const Object*>(target), target, TweenProperty::Color, 0xF,
            [target] { return ToVec4(target->color()); },
            [target](const Vec4& v) { target->SetColor(ToColor(v)); }, ToVec4(to), duration);
    }
    // Alpha only; the colour's other channels stay free for other code.
    template <class T> static TweenHandle Fade(T* target, float alpha, float duration) {
        static_assert(std::is_base_of_v<Object, T>);
        if (!target) return {};
        return Custom(
            static_cast<const Object*>(target), target, TweenProperty::Color, 0x8,
            [target] { return Vec4(target->color().a); },
            [target](const Vec4& v) {
                Color c = target->color();
                c.a = v.x;
                target->SetColor(c);
            },
            Vec4(alpha), duration);
    }
    template <class T> static TweenHandle FillAmount(T* target, float to, float duration) {
        static_assert(std::is_base_of_v<Object, T>);
        if (!target) return {};
        return Custom(
            static_cast<const Object*>(target), target, TweenProperty::Fill, 0x1,
            [target] { return Vec4(target->fillAmount()); },
            [target](const Vec4& v) { target->SetFillAmount(v.x); }, Vec4(to), duration);
    }
    // A colour reached through accessors; owner (may be null) ties the tween's life.
    static TweenHandle ColorTo(Object* owner, std::function<Color()> get, std::function<void(const Color&)> set,
                               const Color& to, float duration);
    // A plain value; owner (may be null) ties the tween's life. Never replaced by others.
    static TweenHandle Float(Object* owner, float from, float to, float duration, std::function<void(float)> set);

    // The general form the calls above use. life (may be null) must stay alive and its
    // object active; mask 0 opts out of replacement.
    static TweenHandle Custom(const void* target, Object* life, TweenProperty property, unsigned mask,
                              std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& to,
                              float duration);

    static int Kill(Transform& t, bool complete = false);
    static int Kill(const Object* target, bool complete = false);
    static void Kill(const TweenHandle& handle, bool complete = false) { handle.Kill(complete); }
    static void KillAll();
    static bool IsTweening(Transform& t);
    static bool IsTweening(const Object* target);

    static Vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color ToColor(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

} // namespace engine
