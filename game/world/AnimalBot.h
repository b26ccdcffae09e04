#pragma once
// The aggressive animal, and the machinery the other temperaments (AnimalBotCoward,
// AnimalBotPeasful) build their own decisions on: wanders, chases the deer once it is within pursueRangeDist, bites
// it on a 2 s cooldown within attackRangeDist, dies into an edible body that lies 20 s.
//
// Lifecycle: OnEnable (every acquisition: full health, no enemy), Start (once per object:
// components, hashes, ranges, cooldown, enemy = the player), Update (the decision).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/IDamagable.h"
#include "game/world/AnimalBotBase.h"

namespace engine {
class Animator;
class NavMeshAgent;
}
namespace Fernwick::Utils {
class Timer;
}

namespace Fernwick::Game {

class EatableBot;

class AnimalBot : public AnimalBotBase, public IDamagable {
public:
    enum class State { Idle = 0, Move = 1, Attack = 2, Death = 3, Pursue = 4, Attacking = 5 };

    static constexpr const char* ATTACK_SND = "Attack_snd";
    // Seconds between bites, the recovery after a bite, the body's time on the ground.
    static constexpr float ATTACK_COOLDOWN = 2.0f;
    static constexpr float ATTACK_RECOVERY = 1.5f;
    static constexpr float ATTACK_SOUND_DELAY = 0.8f;
    static constexpr float CORPSE_TIME = 20.0f;
    static constexpr float WANDER_RANGE = 20.0f;
    // A new wander target is chosen when the agent is this close to the old one (m).
    static constexpr float WANDER_REPLAN_DISTANCE = 4.0f;

    // Per-species values (scene / template data).
    uint32_t groundMask = Layers::GroundMask;
    float speed = 2.5f;  // m/s walking; pursuit is twice this
    std::vector<std::string> soundOnGetHit;
    std::vector<std::string> soundOnDie;
    int xp = 10;
    float damage = 1;
    float health = 10;
    float attackRangeDist = 2;
    float pursueRangeDist = 12;

    float currHealth = 0;
    Utils::Timer* timerAttack = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    float attackRangeSqrDist = 0;
    float pursueRangeSqrDist = 0;
    engine::Animator* animator = nullptr;
    int animSpeed = 0, animDeath = 0, animAttck = 0, animRandAttck = 0;
    EatableBot* eatableBot = nullptr;
    State currentState = State::Idle;
    uint32_t groundAndWaterMask = 0;

    // AnimalBotBase
    float CurrHealth() const override { return currHealth; }
    void SetCurrHealth(float value) override;
    float MaxHealth() const override { return health; }
    void SetMaxHealth(float value) override { health = value; }
    bool Dead() const { return currHealth <= 0; }

    // IDamagable
    void GetHit(IDamagable* damager, float damage) override;
    engine::Transform& Position() override { return transform(); }
    bool IsDead() const override { return Dead(); }

    // Whom the bot chases and bites; null when it has none (or it no longer exists).
    IDamagable* Enemy() const;
    void SetEnemy(IDamagable* value);

    // Called by the carcass trigger when the deer eats the body.
    void Eaten() override;

    // A random reachable ground point up to `range` away (the last sample after six misses).
    engine::Vec3 FindNewDestination(float range);
    // How far one wander step may reach; the temperaments differ.
    virtual float WanderRange() const { return WANDER_RANGE; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // The state machine the bot's animator plays: "Speed", "Death", "Attack", "RandAttack".
    static std::shared_ptr<const engine::AnimatorController> DefaultController();

protected:
    // Started on death: hands the body back after CORPSE_TIME.
    virtual engine::Routine Death();
    void SetState(State state);
    void Attack(float damage);
    void PlayRandom(const std::vector<std::string>& sounds);
    void ShowPopup(const engine::Vec3& position, const std::string& text, bool experience);
    // Back to the spawner; objects placed by hand are switched off instead.
    void ReturnToSpawner();

private:
    engine::Routine AttackingRecovery();
    engine::Routine AttackSound();

    IDamagable* enemy = nullptr;
    engine::WeakRef<engine::Object> enemyLife;
};

} // namespace Fernwick::Game
