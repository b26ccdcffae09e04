/*
 * Shared steps for creatures that follow the deer and fight its enemies. Find fills the caller's
 * pointers from the hub and keeps weak references, which Listen and Stop in the header walk to add
 * or remove a handler, so Find has to run first. EnemyHold likewise needs Take before Live can
 * return an enemy, and the remaining functions keep no state.
 */
#include "game/core/DeerAttackListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/core/Animal.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"

namespace Fernwick::Game {

void DeerAttackListener::Find(engine::Transform*& deer, AttackTrigger*& t1, AttackTrigger*& t2,
                              AttackTrigger*& t3, AttackTrigger*& t4) {
    if (GameState* hub = GameState::instance) {
        if (hub->player) deer = &hub->player->transform();
        t1 = hub->playerAttackTrigger1;
        t2 = hub->playerAttackTrigger2;
        t3 = hub->playerAttackTrigger3;
        t4 = hub->playerAttackTrigger4;
    }
    // Stored even without a hub, so triggers the caller already had are still listened to.
    triggers_[0] = t1;
    triggers_[1] = t2;
    triggers_[2] = t3;
    triggers_[3] = t4;
}

void EnemyHold::Take(IDamagable& enemy) { body_ = &enemy.Position().gameObject(); }

IDamagable* EnemyHold::Live(IDamagable* enemy, bool switchedOffIsGone) const {
    if (!enemy) return nullptr;
    engine::GameObject* o = body_.Get();
    // The enemy pointer may dangle by now, so only the weakly held body is examined.
    if (!o || o->IsDestroyed()) return nullptr;
    return !switchedOffIsGone || o->activeInHierarchy() ? enemy : nullptr;
}

bool BiteInReach(IDamagable& self, IDamagable& target, float reachSqr, float damage, Animal* animal) {
    engine::Transform& me = self.Position();
    const engine::Vec3 p = target.Position().position();
    // Squared metres: a reach of 2 m is passed as 4, and exactly 2 m away is no bite.
    if (engine::math::SqrMagnitude(p - me.position()) >= reachSqr) return false;
    me.LookAt(engine::Vec3(p.x, me.position().y, p.z));
    target.GetHit(&self, damage);
    if (animal) animal->Attack1 = true;
    return true;
}

bool AgentOnMesh(const engine::NavMeshAgent* agent) {
    return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();
}

bool CatchUpBehind(engine::Transform& self, const engine::Transform& deer, float farther,
                   engine::NavMeshAgent* agent, Animal* animal) {
    if (engine::math::Distance(self.position(), deer.position()) <= farther) return false;
    // A deer at (10, 0, 10) facing +z gives (10, 3, 6).
    const engine::Vec3 spot = deer.position() - deer.forward() * 4.0f + engine::Vec3(0, 3, 0);
    self.SetPosition(spot);
    if (agent && agent->isActiveAndEnabled()) agent->Warp(spot);
    if (animal) animal->SetSwimKostil(false);
    return true;
}

} // namespace Fernwick::Game
