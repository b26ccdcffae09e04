#pragma once
// What every companion of the deer shares: hearing the deer's four attack triggers, keeping
// hold of the enemy only while its body lives, and being put back behind a deer it lost.
#include "engine/core/Object.h"
#include "game/core/AttackTrigger.h"
#include "game/core/IDamagable.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class Transform;
}

namespace Fernwick::Game {

class Animal;

// The deer's attack triggers, found in the hub; a vanished trigger is skipped.
class DeerAttackListener {
public:
    // Takes the deer and its triggers from the hub (all left as they are without one) into
    // the follower's own fields.
    void Find(engine::Transform*& deer, AttackTrigger*& t1, AttackTrigger*& t2, AttackTrigger*& t3,
              AttackTrigger*& t4);

    template <class T>
    void Listen(T* owner, void (T::*heard)(IDamagable*)) {
        for (auto& t : triggers_)
            if (AttackTrigger* trigger = t.Get()) trigger->EnemyAttacked.AddListener(owner, heard);
    }
    template <class T>
    void Stop(T* owner, void (T::*heard)(IDamagable*)) {
        for (auto& t : triggers_)
            if (AttackTrigger* trigger = t.Get()) trigger->EnemyAttacked.RemoveListener(owner, heard);
    }

private:
    engine::WeakRef<AttackTrigger> triggers_[4];
};

// The enemy's body, so that a destroyed enemy is never touched through a stale pointer.
class EnemyHold {
public:
    void Take(IDamagable& enemy);
    // `enemy` while its body lives; with switchedOffIsGone, also only while it is switched on
    // (a pooled animal handed back is switched off, not destroyed).
    IDamagable* Live(IDamagable* enemy, bool switchedOffIsGone) const;

private:
    engine::WeakRef<engine::GameObject> body_;
};

// One attack step: within reach, the follower turns to the target on the ground plane (a
// look up at a tall enemy would tilt it), bites and shows the bite; true if it bit.
bool BiteInReach(IDamagable& self, IDamagable& target, float reachSqr, float damage, Animal* animal);

// A usable agent: switched on and on the mesh.
bool AgentOnMesh(const engine::NavMeshAgent* agent);

// Puts a follower more than `farther` metres off back 4 m behind the deer; true if it moved.
bool CatchUpBehind(engine::Transform& self, const engine::Transform& deer, float farther,
                   engine::NavMeshAgent* agent, Animal* animal);

} // namespace Fernwick::Game
