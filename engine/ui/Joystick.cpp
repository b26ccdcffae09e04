/*
 * Turns a press and drag into a clamped offset from the base's centre, moves the knob there and
 * writes the offset as virtual axis values. OnPointerDown sets held_, OnDrag follows only while it
 * is set, and Recentre undoes everything on release or disable.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Joystick::SetBase(RectTransform* base) {
    base_ = base;
    // Passing null keeps the previous start position.
    if (base) start_ = base->anchoredPosition();
}

void Joystick::SetKnob(RectTransform* knob) { knob_ = knob; }

void Joystick::SetStartPosition(Vec2 anchoredPosition) {
    start_ = anchoredPosition;
    // While held, the base stays where it is; Recentre takes it to the new start if moveToTouch is
    // set.
    if (!held_)
        if (auto* b = base_.Get()) b->SetAnchoredPosition(start_);
}

void Joystick::Write(Vec2 v) {
    value_ = v;
    // An axis that is switched off is not written, leaving its value to other sources.
    if (useX) Input::SetVirtualAxis(horizontalAxisName, v.x);
    if (useY) Input::SetVirtualAxis(verticalAxisName, v.y);
}

void Joystick::Follow(Vec2 screen) {
    RectTransform* b = base_.Get();
    if (!b) return;
    // Work in the base's parent space, where its pivot sits at the local position.
    Transform* space = b->transform().parent();
    Vec3 p3 = space ? space->InverseTransformPoint(Vec3(screen, 0)) : Vec3(screen, 0);
    if (!std::isfinite(p3.x) || !std::isfinite(p3.y)) return;
    Vec2 centre(b->transform().localPosition());
    Vec2 offset = Vec2(p3) - centre;
    if (!useX) offset.x = 0;
    if (!useY) offset.y = 0;
    // A zero, negative or non-finite range falls back to 1, which keeps the division below valid.
    float range = movementRange > 0 && std::isfinite(movementRange) ? movementRange : 1;
    float len = glm::length(offset);
    // Shortens the offset but keeps its direction: with range 100, (300, 400) has length 500 and
    // becomes (60, 80), written as (0.6, 0.8).
    if (len > range) offset *= range / len;
    if (RectTransform* k = knob_.Get()) {
        // The knob may have a different parent from the base, so the point goes through world
        // space into the knob's own parent space.
        Vec3 world = space ? space->TransformPoint(Vec3(centre + offset, 0)) : Vec3(centre + offset, 0);
        Transform* kp = k->transform().parent();
        Vec3 local = kp ? kp->InverseTransformPoint(world) : world;
        if (std::isfinite(local.x) && std::isfinite(local.y))
            k->transform().SetLocalPosition({local.x, local.y, k->transform().localPosition().z});
    }
    Write(offset / range);
}

void Joystick::Recentre() {
    if (RectTransform* b = base_.Get()) {
        // Must come before the knob is placed, because the knob is centred on the base's local
        // position read below.
        if (moveToTouch) b->SetAnchoredPosition(start_);
        if (RectTransform* k = knob_.Get()) {
            Transform* space = b->transform().parent();
            Vec3 c = b->transform().localPosition();
            Vec3 world = space ? space->TransformPoint(c) : c;
            Transform* kp = k->transform().parent();
            Vec3 local = kp ? kp->InverseTransformPoint(world) : world;
            if (std::isfinite(local.x) && std::isfinite(local.y))
                k->transform().SetLocalPosition({local.x, local.y, k->transform().localPosition().z});
        }
    }
    // Tests held_ before it is cleared, so a release writes zeros even if the stick never left the
    // centre.
    if (held_ || value_ != Vec2(0)) Write(Vec2(0));
    held_ = false;
}

void Joystick::OnPointerDown(PointerEventData& e) {
    held_ = true;
    if (moveToTouch) {
        if (RectTransform* b = base_.Get()) {
            Transform* space = b->transform().parent();
            Vec3 p = space ? space->InverseTransformPoint(Vec3(e.position, 0)) : Vec3(e.position, 0);
            if (std::isfinite(p.x) && std::isfinite(p.y))
                b->transform().SetLocalPosition({p.x, p.y, b->transform().localPosition().z});
        }
    }
    // After a jump to the touch the base's centre is the press point, so this first offset is
    // zero.
    Follow(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
    if (held_) Follow(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) { Recentre(); }

void Joystick::OnDisable() {
    if (held_ || value_ != Vec2(0)) Recentre();
}

} // namespace engine
