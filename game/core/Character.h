#pragma once
// A body the player steers directly under physics, without the locomotion controller: it
// walks forward and turns with the stick, jumps with an impulse and strikes what is in its
// strike zone. The game's rules for its death live with whoever owns it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/core/IControlable.h"
#include "game/core/IDamagable.h"

namespace engine {
class Rigidbody;
}

namespace Fernwick::Game {

class CharacterDamager;
class CharacterStats;
class ChracterAnimator;

class Character : public engine::Component, public IControlable, public IDamagable {
public:
    static constexpr const char* GET_HIT_SOUND = "get_hit";
    static constexpr const char* JUMP_SOUND = "jump";
    static inline const std::vector<std::string> ATTACK_SOUNDS = {"robotAttack"};
    static constexpr float ATTACK_COOLDOWN = 0.5f;  // seconds of game time
    static constexpr float JUMP_COOLDOWN = 0.8f;
    static constexpr float GROUND_CHECK_RADIUS = 0.15f;

    CharacterDamager* damager = nullptr;
    uint32_t groundMask = 0;
    std::vector<engine::Vec3> checkGroundPos;  // local points under the body
    ChracterAnimator* animator = nullptr;
    engine::Rigidbody* rb = nullptr;
    CharacterStats* stats = nullptr;
    bool justJumped = false;
    bool justAttacked = false;
    bool grounded = false;

    float Horizontal() const override { return horizontal_; }
    void SetHorizontal(float v) override { horizontal_ = v; }
    float Vertical() const override { return vertical_; }
    void SetVertical(float v) override { vertical_ = v; }
    bool Fly() const override { return fly_; }
    void SetFly(bool v) override { fly_ = v; }
    bool Jump() const override { return jump_; }
    void SetJump(bool v) override { jump_ = v; }
    bool Attack() const override { return attack_; }
    void SetAttack(bool v) override { attack_ = v; }

    void GetHit(IDamagable* damager, float damage) override;
    engine::Transform& Position() override { return transform(); }
    bool IsDead() const override;
    bool IsGrounded() const;
    void AddHealth(float value);

    void Awake() override;
    void Update() override;

private:
    void Move();
    engine::Routine ClearAfter(bool Character::*flag, float seconds);

    float horizontal_ = 0, vertical_ = 0;
    bool fly_ = false, jump_ = false, attack_ = false;
};

} // namespace Fernwick::Game
