#pragma once
// The delivery stage shared by the 3D and 2D physics worlds: a step's tracker arrays
// (ContactTracker) become events naming components, which are handed to every enabled
// component on each side's object (and on the body's object, when the collider sits on a
// child of its body). It runs after the step, never inside the physics library.
#include <cstdint>
#include <vector>

#include "engine/core/ContactTracker.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

template <class ColliderT>
struct ContactSide {
    WeakRef<ColliderT> collider;
    WeakRef<GameObject> bodyObject;  // set when the body sits on another object
};

enum class ContactEventKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };

template <class ColliderT, class CollisionT>
struct ContactEvent {
    ContactEventKind kind = ContactEventKind::TriggerEnter;
    ContactSide<ColliderT> a, b;
    CollisionT forA{}, forB{};  // collision enters only: what each side is told
};

// Trigger exits first (the order the tracker gives), then enters and collision enters.
// `fill(event, pair)` completes a collision enter from the step's contact data.
template <class ColliderT, class CollisionT, class Resolve, class Fill>
void AppendContactEvents(const ContactEvents& ev, std::vector<ContactEvent<ColliderT, CollisionT>>& out,
                         Resolve&& resolve, Fill&& fill) {
    auto make = [&](ContactEventKind kind, const ContactPair& p) {
        ContactEvent<ColliderT, CollisionT> e;
        e.kind = kind;
        e.a = resolve(p.a);
        e.b = resolve(p.b);
        return e;
    };
    for (const ContactPair& p : ev.ends)
        if (p.trigger) out.push_back(make(ContactEventKind::TriggerExit, p));
    for (const ContactPair& p : ev.begins) {
        if (p.trigger) {
            out.push_back(make(ContactEventKind::TriggerEnter, p));
            continue;
        }
        auto e = make(ContactEventKind::CollisionEnter, p);
        fill(e, p);
        out.push_back(std::move(e));
    }
}

// Hooks names the callbacks: static Enter(Component&, ColliderT&), Exit(...), Collide(Component&,
// const CollisionT&) and the names kEnter, kExit, kCollide for the log.
template <class Hooks, class ColliderT, class CollisionT>
void DeliverContactEvents(const std::vector<ContactEvent<ColliderT, CollisionT>>& events) {
    auto deliverTo = [](GameObject* o, const ContactEvent<ColliderT, CollisionT>& e, ColliderT& other,
                        const CollisionT& col) {
        Engine& eng = o->engine();
        const auto& comps = o->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->isActiveAndEnabled() || c->IsDestroyed()) continue;
            switch (e.kind) {
            case ContactEventKind::TriggerEnter: eng.Invoke(c, Hooks::kEnter, [&] { Hooks::Enter(*c, other); }); break;
            case ContactEventKind::TriggerExit: eng.Invoke(c, Hooks::kExit, [&] { Hooks::Exit(*c, other); }); break;
            case ContactEventKind::CollisionEnter:
                eng.Invoke(c, Hooks::kCollide, [&] { Hooks::Collide(*c, col); });
                break;
            }
        }
    };
    for (const auto& e : events) {
        for (int side = 0; side < 2; ++side) {
            ColliderT* self = side == 0 ? e.a.collider.Get() : e.b.collider.Get();
            ColliderT* other = side == 0 ? e.b.collider.Get() : e.a.collider.Get();
            if (!self || !other) continue;
            // An exit still reaches the side that stays when the other is on its way out; an
            // enter with a side being destroyed is not worth telling.
            if (e.kind != ContactEventKind::TriggerExit && (self->IsDestroyed() || other->IsDestroyed())) continue;
            const CollisionT& col = side == 0 ? e.forA : e.forB;
            deliverTo(&self->gameObject(), e, *other, col);
            GameObject* bodyObj = side == 0 ? e.a.bodyObject.Get() : e.b.bodyObject.Get();
            if (bodyObj && !bodyObj->IsDestroyed()) deliverTo(bodyObj, e, *other, col);
        }
    }
}

} // namespace engine
