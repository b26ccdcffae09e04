/*
 * Turns a trigger volume on the deer's body into a source of damage. Start finds the owning Player
 * and leaves the zone switched off; a later entry into the active zone passes the owner's damage
 * to what came in and raises EnemyAttacked.
 */
#include "game/core/AttackTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/core/IDamagable.h"
#include "game/core/Player.h"

namespace Fernwick::Game {

engine::Collider* AttackTrigger::Collider() {
    if (!collider_) collider_ = GetComponent<engine::Collider>();
    return collider_;
}

void AttackTrigger::Start() {
    player = GetComponentInParent<Player>();
    if (auto* c = Collider()) {
        c->SetTrigger(true);
        c->SetEnabled(false);
    } else {
        engine::Log::Warning(name() + " needs a Collider so 'AttackTrigger' can function correctly");
    }
    // The collider and its object are switched off separately, so a hit needs both back on.
    gameObject().SetActive(false);
}

void AttackTrigger::OnTriggerEnter(engine::Collider& other) {
    IDamagable* hit = other.gameObject().GetComponent<IDamagable>();
    // The deer's own body and its family walk through its bites unharmed.
    if (!hit || hit == player || hit->IsFamilyMember()) return;
    enemy = hit;
    enemy->GetHit(player, player ? player->Damage() : 0.0f);
    EnemyAttacked.Raise(enemy);
}

} // namespace Fernwick::Game
