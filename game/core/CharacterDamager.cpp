/*
 * Keeps a list of damagable things inside a strike zone and lands blows on it. The trigger
 * callbacks add and remove entries, and Attack strikes one of them. damagables and alive_ are
 * parallel by index, so erasures come in pairs, and DropDestroyed runs before the list is searched
 * or struck.
 */
#include "game/core/CharacterDamager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/IDamagable.h"

namespace Fernwick::Game {

void CharacterDamager::Start() {
    damagables.clear();
    alive_.clear();
}

void CharacterDamager::DropDestroyed() {
    // The two lists move together; entries added from outside count as alive.
    alive_.resize(damagables.size());
    // Walking backwards keeps the indices still to be visited valid after an erase.
    for (size_t i = damagables.size(); i-- > 0;) {
        if (!alive_[i].tracked || alive_[i].component.Get()) continue;
        damagables.erase(damagables.begin() + long(i));
        alive_.erase(alive_.begin() + long(i));
    }
}

void CharacterDamager::OnTriggerEnter(engine::Collider& other) {
    auto* target = other.gameObject().GetComponent<IDamagable>();
    if (!target) return;
    if (character && target->Position().position() == character->position()) return;
    // This also brings alive_ to the length of damagables, so the two entries pushed below share
    // an index.
    DropDestroyed();
    enterDamagableCache = target;
    damagables.push_back(target);
    auto* component = dynamic_cast<engine::Component*>(target);
    alive_.push_back({component, component != nullptr});
}

void CharacterDamager::OnTriggerExit(engine::Collider& other) {
    auto* target = other.gameObject().GetComponent<IDamagable>();
    if (!target) return;
    DropDestroyed();
    exitDamagableCache = target;
    if (auto it = std::find(damagables.begin(), damagables.end(), target); it != damagables.end()) {
        // The index is taken from the iterator before the erase below invalidates it. One listing
        // goes per exit, so a target listed twice stays once.
        alive_.erase(alive_.begin() + (it - damagables.begin()));
        damagables.erase(it);
    }
}

void CharacterDamager::Attack(IDamagable* damager, float damage) {
    DropDestroyed();
    if (damagables.empty()) return;
    for (IDamagable* target : damagables) {
        if (target->IsDead()) continue;
        target->GetHit(damager, weaponMultiplierDamage * damage);
        // Returning at once also means that a list changed during GetHit is not iterated further.
        return;
    }
    for (size_t i = damagables.size(); i-- > 0;) {
        if (!damagables[i]->IsDead()) continue;
        damagables.erase(damagables.begin() + long(i));
        alive_.erase(alive_.begin() + long(i));
    }
}

} // namespace Fernwick::Game
