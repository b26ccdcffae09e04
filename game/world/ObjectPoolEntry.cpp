/*
 * Holds a fixed set of copies and lends them out by flag instead of creating objects on demand.
 * Initialize must run before Acquire can find anything; Release returns a copy to the holder, and
 * Shutdown clears the entry so that it can be initialized again. Copies are held by weak
 * reference, so one destroyed elsewhere is skipped and not replaced.
 */
#include "game/world/ObjectPoolEntry.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace {
// Covers the whole hierarchy, including inactive children. A component that was switched off on
// its own therefore comes back enabled at the next Acquire.
void SetComponentsEnabled(engine::GameObject& root, bool enabled) {
    for (auto* c : root.GetComponentsInChildren<engine::Component>(/*includeInactive=*/true)) c->SetEnabled(enabled);
}
} // namespace

void ObjectPoolEntry::Initialize(engine::Transform& poolRoot) {
    if (initialized_) return;
    // Set before the template check, so an entry with no template is not retried until Shutdown
    // resets it.
    initialized_ = true;
    auto& eng = engine::Engine::Current();
    engine::GameObject* holder = eng.CreateGameObject(Name, &poolRoot);
    holder_ = holder;
    if (!eng.HasTemplate(Template)) {
        engine::Log::Error("Pool entry '" + Name + "' has no template '" + Template + "': it stays empty");
        return;
    }
    copies_.reserve(size_t(std::max(Maximum, 0)));
    for (int i = 0; i < Maximum; ++i) {
        engine::GameObject* copy = nullptr;
        {
            // Switched off before the build ends, so a stored copy never runs a callback.
            engine::Engine::BuildScope scope(eng);
            copy = eng.Instantiate(Template, &holder->transform());
            if (copy) {
                copy->SetActive(false);
                copy->SetName(Name);
            }
        }
        if (copy) copies_.push_back({copy, false});
    }
}

void ObjectPoolEntry::Shutdown() {
    // Copies still lent out are destroyed as well. They are destroyed one by one because a lent
    // copy may have been moved out from under the holder.
    for (auto& c : copies_)
        if (auto* o = c.object.Get()) engine::Destroy(o);
    copies_.clear();
    if (auto* h = holder_.Get()) engine::Destroy(h);
    holder_ = nullptr;
    initialized_ = false;
}

engine::GameObject* ObjectPoolEntry::Acquire(const engine::Vec3& position, const engine::Quat& rotation) {
    for (auto& c : copies_) {
        engine::GameObject* o = c.object.Get();
        if (!o || o->IsDestroyed() || c.acquired) continue;
        c.acquired = true;
        // Placed first, so the enable handlers that run below see where the copy is.
        o->transform().SetPositionAndRotation(position, rotation);
        {
            // Release left the components disabled, so activation and enabling share one build
            // scope and the handlers find the whole copy switched on.
            engine::Engine::BuildScope scope(o->engine());
            o->SetActive(true);
            SetComponentsEnabled(*o, true);
        }
        return o;
    }
    return nullptr;
}

bool ObjectPoolEntry::Release(engine::GameObject& object, const engine::Vec3& position, const engine::Quat& rotation) {
    for (auto& c : copies_) {
        if (c.object.Get() != &object) continue;
        object.SetActive(false);
        object.transform().SetPositionAndRotation(position, rotation);
        // The borrower may have attached the copy to another object; without this it would stay
        // there and share that object's fate.
        if (auto* h = holder_.Get()) object.transform().SetParent(&h->transform());
        SetComponentsEnabled(object, false);
        c.acquired = false;
        return true;
    }
    return false;
}

bool ObjectPoolEntry::Owns(const engine::GameObject& object) const {
    for (auto& c : copies_)
        if (c.object.Get() == &object) return true;
    return false;
}

int ObjectPoolEntry::FreeCount() const {
    int n = 0;
    // Destroyed copies are not free: of three copies with one lent and one destroyed, the count is
    // 1.
    for (auto& c : copies_)
        if (c.object && !c.acquired) ++n;
    return n;
}
