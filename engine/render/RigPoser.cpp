/*
 * Turns a state name and a normalised time into bone rotations. LateUpdate advances the manual
 * clock, marks a pose as owed and poses at once if the rig must stay posed or a body is visible;
 * otherwise CatchUp can settle it later. PoseNow chooses the motions and ApplyMotion evaluates and
 * blends them. Set then writes each bone as an offset from its captured rest, so poses do not
 * accumulate from frame to frame.
 */
#include "engine/render/RigPoser.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {
constexpr float kTau = 2 * math::kPi;
// Smooth step with flat ends: 0.25 gives 0.15625 and 0.5 gives 0.5. Input outside 0–1 holds the
// nearer end.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// 0 → 1 → 0 over the clip.
float Hump(float t) { return std::sin(std::clamp(t, 0.0f, 1.0f) * math::kPi); }
// Slots shared by rest_ and last_. Four limbs start at 8 and four shins at 12, so the last slot is
// 15 and both 16-entry arrays are full; another bone needs larger arrays.
enum Rest { kCg, kNeck, kNeckHead, kHead, kJaw, kTail, kEarL, kEarR, kLimb0, kShin0 = kLimb0 + 4 };
} // namespace

PoseMotion RigPoser::Classify(std::string_view s) {
    std::string l(s);
    for (auto& c : l) c = char(std::tolower(static_cast<unsigned char>(c)));
    auto has = [&](const char* w) { return l.find(w) != std::string::npos; };
    // These are substring tests and the first match wins, so order matters: "death" contains "eat"
    // and has to be caught before the next line.
    if (has("die") || has("death") || has("dead")) return PoseMotion::Die;
    if (has("eat") || has("graze") || has("action")) return PoseMotion::Eat;
    if (has("attack") || has("bite") || has("hit")) return PoseMotion::Attack;
    if (has("jump") || has("fall")) return PoseMotion::Jump;
    if (has("swim")) return PoseMotion::Swim;
    if (has("run") || has("gallop") || has("sprint")) return PoseMotion::Run;
    if (has("walk") || has("trot") || has("move") || has("locomotion")) return PoseMotion::Walk;
    return PoseMotion::Idle;
}

void RigPoser::CaptureRest() {
    auto grab = [&](WeakRef<GameObject>& b, int i) {
        // A missing bone leaves its slot untouched, which is harmless because Set skips missing
        // bones too.
        if (auto* go = b.Get()) rest_[i] = go->transform().localRotation();
    };
    grab(cg, kCg);
    grab(neck, kNeck);
    grab(neckHead, kNeckHead);
    grab(head, kHead);
    grab(jaw, kJaw);
    grab(tail, kTail);
    grab(earL, kEarL);
    grab(earR, kEarR);
    for (int i = 0; i < 4; ++i) {
        grab(limbs[i], kLimb0 + i);
        grab(shins[i], kShin0 + i);
    }
    if (auto* go = cg.Get()) cgRest_ = go->transform().localPosition();
    // The remembered requests were answered against the old rest rotations; keeping them could
    // make Set skip a write that the new rest needs.
    last_ = {};
    captured_ = true;
}

PoseMotion RigPoser::MotionOf(std::string_view s) {
    for (const auto& m : memo_)
        if (m.name == s) return m.motion;
    // Slots are overwritten in turn, so a fifth distinct name replaces the first one stored, even
    // if that one was used recently.
    Memo& slot = memo_[memoNext_];
    memoNext_ = (memoNext_ + 1) % memo_.size();
    slot.name.assign(s);
    slot.motion = Classify(s);
    return slot.motion;
}

RigPoser::Pose RigPoser::Evaluate(PoseMotion m, float t) const {
    Pose p;
    // Phase in radians: t = 0.25 is a quarter cycle, where sin(ph) peaks at 1.
    float ph = t * kTau;
    switch (m) {
    case PoseMotion::Idle:
        p.tailYaw = std::sin(ph * 2) * 8;
        p.ears = std::sin(ph) * 6;
        p.head = std::sin(ph) * 3;
        p.bob = std::sin(ph) * 0.005f;
        if (biped) p.limb = {std::sin(ph) * 4, -std::sin(ph) * 4, 0, 0};
        break;
    case PoseMotion::Walk: {
        float a = biped ? 25.0f : 22.0f;
        // Diagonal pairs move together.
        p.limb = {std::sin(ph) * a, std::sin(ph + math::kPi) * a, std::sin(ph + math::kPi) * a, std::sin(ph) * a};
        // A shin bends only while its limb angle is negative. At t = 0.25 a four-legged walk has
        // limbs 22, -22, -22, 22 and so shins 0, 19.8, 19.8, 0.
        for (int i = 0; i < 4; ++i) p.shin[i] = std::max(0.0f, -p.limb[i]) * 0.9f;
        p.head = std::sin(ph * 2) * 4;
        p.neck = std::sin(ph * 2) * 2;
        p.tailYaw = std::sin(ph) * 10;
        // The absolute value makes the body rise twice per cycle, once for each diagonal pair.
        p.bob = std::abs(std::sin(ph)) * 0.02f;
        break;
    }
    case PoseMotion::Run: {
        // Gallop: front pair and back pair, half a cycle apart.
        float a = 40;
        // The 0.4 radian offset, about 6% of a cycle, keeps the two limbs of a pair slightly out
        // of step.
        p.limb = {std::sin(ph) * a, std::sin(ph + 0.4f) * a, std::sin(ph + math::kPi) * a,
                  std::sin(ph + math::kPi + 0.4f) * a};
        for (int i = 0; i < 4; ++i) p.shin[i] = std::max(0.0f, -p.limb[i]) * 1.1f;
        p.pitch = std::sin(ph) * 6;
        p.neck = -std::sin(ph) * 6;
        p.tailPitch = 20;
        p.bob = std::sin(ph) * 0.06f;
        break;
    }
    case PoseMotion::Swim: {
        float a = 30;
        p.limb = {std::sin(ph * 1.5f) * a, std::sin(ph * 1.5f + math::kPi) * a, std::sin(ph * 1.5f + math::kPi) * a,
                  std::sin(ph * 1.5f) * a};
        // Shins stay bent between 5 and 35 degrees, each one radian of phase from the next.
        for (int i = 0; i < 4; ++i) p.shin[i] = 20 + std::sin(ph * 1.5f + float(i)) * 15;
        // Chest low and nose up, head held clear of the water, tail afloat: a swimmer, not a wader.
        p.pitch = -10;
        p.lift = -0.12f;
        p.tailPitch = 15;
        p.neck = -25;
        p.head = 15;
        p.bob = std::sin(ph) * 0.03f;
        break;
    }
    case PoseMotion::Jump: {
        float k = Hump(t);
        p.limb = {-50 * k, -50 * k, 45 * k, 45 * k};
        p.shin = {70 * k, 70 * k, -60 * k, -60 * k};
        // Pitch runs from -12 at the start through 0 at mid-jump to 12 at the end, while the limbs
        // follow the hump and return to rest.
        p.pitch = -12 * std::cos(t * math::kPi);
        p.tailPitch = 25 * k;
        p.neck = -10 * k;
        break;
    }
    case PoseMotion::Attack: {
        // The strike peaks at t = 0.3125 and is over by t = 0.625; the clamp holds the rest pose
        // for the remainder.
        float k = Hump(std::min(1.0f, t * 1.6f));
        p.neck = 35 * k;  // head thrust down and forward
        p.head = 20 * k;
        p.jaw = 25 * k;
        p.limb = {-10 * k, -10 * k, 10 * k, 10 * k};
        p.ears = -30 * k;
        // Replaces the limb angles set above: a biped strikes mainly with limb 0 and keeps its
        // legs at rest.
        if (biped) p.limb = {-70 * k, -20 * k, 0, 0};
        break;
    }
    case PoseMotion::Eat: {
        // The product lowers the head over the first quarter and raises it over the last: t =
        // 0.125 gives 0.5, t = 0.5 gives 1, and t = 1 gives 0.
        float down = Ease(std::min(1.0f, t * 4)) * Ease(std::min(1.0f, (1 - t) * 4));
        p.neck = 60 * down;
        p.head = 25 * down;
        // The sine is shifted to 0–1 so the jaw opens up to 12 degrees and does not go past
        // closed, six times a cycle.
        p.jaw = (std::sin(ph * 6) * 0.5f + 0.5f) * 12 * down;
        p.limb = {8 * down, 8 * down, 0, 0};
        p.tailYaw = std::sin(ph * 3) * 12;
        break;
    }
    case PoseMotion::Die: {
        // Full at t = 2/3 and held from then on, so a finished clip stays lying down.
        float k = Ease(std::min(1.0f, t * 1.5f));
        p.roll = 88 * k;
        p.lift = -0.55f * k;
        p.neck = -15 * k;
        p.head = 20 * k;
        p.limb = {20 * k, 25 * k, -20 * k, -15 * k};
        p.jaw = 10 * k;
        break;
    }
    }
    return p;
}

// The weight belongs to `a`: with w = 0.25, angles 40 and 20 give 25. Mixing angles before any
// bone is touched means one write per bone even during a cross-fade.
RigPoser::Pose RigPoser::Blend(const Pose& a, const Pose& b, float w) {
    auto L = [w](float x, float y) { return x * w + y * (1 - w); };
    Pose o;
    for (int i = 0; i < 4; ++i) {
        o.limb[i] = L(a.limb[i], b.limb[i]);
        o.shin[i] = L(a.shin[i], b.shin[i]);
    }
    o.neck = L(a.neck, b.neck);
    o.head = L(a.head, b.head);
    o.jaw = L(a.jaw, b.jaw);
    o.tailYaw = L(a.tailYaw, b.tailYaw);
    o.tailPitch = L(a.tailPitch, b.tailPitch);
    o.ears = L(a.ears, b.ears);
    o.bob = L(a.bob, b.bob);
    o.pitch = L(a.pitch, b.pitch);
    o.roll = L(a.roll, b.roll);
    o.lift = L(a.lift, b.lift);
    return o;
}

void RigPoser::Set(WeakRef<GameObject>& bone, int restIndex, const Vec3& e) {
    GameObject* go = bone.Get();
    if (!go) return;
    Transform& t = go->transform();
    Quat cur = t.localRotation();
    LastSet& last = last_[restIndex];
    // Asked the same as last time and nobody turned the bone since: the answer below would be
    // the same skip, so spare the trigonometry.
    if (last.valid && last.euler == e && last.held == cur) return;
    // Multiplying on the right turns the bone within its own rest frame; zero angles give back the
    // rest rotation.
    Quat q = rest_[restIndex] * math::Euler(e);
    last.valid = true;
    last.euler = e;
    // Skip writes that change nothing so skinned bodies of still rigs are not rebuilt.
    if (std::abs(glm::dot(q, cur)) > 0.999999f) {
        last.held = cur;
        return;
    }
    t.SetLocalRotation(q);
    // Read back instead of storing q, because the early exit above compares exactly with what the
    // transform reports.
    last.held = t.localRotation();
}

void RigPoser::Apply(const std::string& state, float t, const std::string& previous, float previousTime,
                          float weight) {
    PoseMotion before = MotionOf(previous);
    ApplyMotion(MotionOf(state), t, previous.empty() ? nullptr : &before, previousTime, weight);
    // Otherwise a later CatchUp would overwrite this pose with the one LateUpdate left owing.
    owed_ = false;
}

void RigPoser::ApplyMotion(PoseMotion m, float t, const PoseMotion* previous, float previousTime, float weight) {
    // If nobody captured the rest poses, whatever the bones hold at the first pose becomes the
    // rest.
    if (!captured_) CaptureRest();
    Pose p = Evaluate(m, t);
    if (previous && weight < 1) p = Blend(p, Evaluate(*previous, previousTime), weight);
    Set(cg, kCg, {p.pitch, 0, p.roll});
    if (auto* go = cg.Get()) {
        // Bob and lift are added to the captured position, not the current one, so the body does
        // not drift.
        Vec3 target = cgRest_ + Vec3(0, p.bob + p.lift, 0);
        if (math::Distance(go->transform().localPosition(), target) > 1e-5f) go->transform().SetLocalPosition(target);
    }
    Set(neck, kNeck, {p.neck, 0, 0});
    Set(head, kHead, {p.head, 0, 0});
    Set(neckHead, kNeckHead, {p.head, 0, 0});
    Set(jaw, kJaw, {p.jaw, 0, 0});
    Set(tail, kTail, {p.tailPitch, p.tailYaw, 0});
    Set(earL, kEarL, {p.ears, 0, 0});
    Set(earR, kEarR, {p.ears, 0, 0});
    for (int i = 0; i < 4; ++i) {
        Set(limbs[i], kLimb0 + i, {p.limb[i], 0, 0});
        Set(shins[i], kShin0 + i, {p.shin[i], 0, 0});
    }
}

void RigPoser::LateUpdate() {
    // Runs once, on the first LateUpdate; an Animator or body added afterwards is not picked up
    // here.
    if (!searched_) {
        animator_ = GetComponentInParent<Animator>();
        // Bodies of a rig carried on this one's bones belong to that rig.
        for (auto* body : gameObject().GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
            if (body->gameObject().GetComponentInParent<RigPoser>() != this) continue;
            bodies_.emplace_back(body);
            // Gives the body its way back to this rig, so its Collect can call CatchUp before
            // drawing.
            body->rig = this;
        }
        searched_ = true;
    }
    Animator* a = animator_.Get();
    if (!(a && a->controller()) && advanceManual && cycleSeconds > 0) {
        // The clock runs whether or not anyone looks, so a rig seen again is where it would be.
        manual.normalizedTime += Engine::Current().TimeData().deltaTime / cycleSeconds;
        PoseMotion m = MotionOf(manual.state);
        // One-shot motions stop at 1 and hold their end pose; the others wrap, so 1.3 becomes 0.3.
        if (m == PoseMotion::Die || m == PoseMotion::Jump || m == PoseMotion::Attack || m == PoseMotion::Eat)
            manual.normalizedTime = std::min(manual.normalizedTime, 1.0f);
        else
            manual.normalizedTime -= std::floor(manual.normalizedTime);
    }
    // Set before the visibility test: PoseNow clears it, and an unseen rig keeps it for CatchUp.
    owed_ = true;
    if (keepPosed || Seen()) PoseNow();
}

bool RigPoser::Seen() const {
    for (const auto& ref : bodies_)
        if (const SkinnedMeshRenderer* body = ref.Get(); body && body->isVisible()) return true;
    return false;
}

void RigPoser::CatchUp() {
    if (owed_ && isActiveAndEnabled()) PoseNow();
}

void RigPoser::PoseNow() {
    owed_ = false;
    if (Animator* a = animator_.Get(); a && a->controller()) {
        AnimatorPlayHead h = a->PlayHead();
        // A state named for no motion hands over to its tag.
        PoseMotion named = MotionOf(h.stateName);
        // A name that classifies as anything but Idle beats the tag: "Run" tagged "Walk" runs,
        // while "Blend Tree" tagged "Walk" walks.
        PoseMotion m = h.tag.empty() || named != PoseMotion::Idle ? named : MotionOf(h.tag);
        PoseMotion prevNamed = MotionOf(h.previousStateName);
        bool prevByName = h.previousTag.empty() || prevNamed != PoseMotion::Idle;
        PoseMotion prev = prevByName ? prevNamed : MotionOf(h.previousTag);
        // Tests the same string that chose the previous motion; if it is empty there is nothing to
        // fade from and the current pose is used alone.
        bool blending = !(prevByName ? h.previousStateName : h.previousTag).empty();
        ApplyMotion(m, h.normalizedTime, blending ? &prev : nullptr, h.previousNormalizedTime, h.weight);
        return;
    }
    ApplyMotion(MotionOf(manual.state), manual.normalizedTime, nullptr, 0, 1);
}

} // namespace engine
