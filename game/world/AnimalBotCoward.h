#pragma once
// The coward: wanders, never bites, and once hurt runs off at three times its speed whenever
// its attacker is within attackRangeDist (its flight radius). Each dash lasts 5 s before it
// looks again. pursueRangeDist and damage are not read.
#include "engine/core/Routine.h"
#include "game/world/AnimalBot.h"

namespace Fernwick::Game {

class AnimalBotCoward : public AnimalBot {
public:
    enum class CowardState { Idle = 0, Move = 1, Death = 2, RunAway = 3, RunningAway = 4 };

    static constexpr float WANDER_RANGE = 30.0f;
    static constexpr float FLIGHT_RANGE = 100.0f;
    static constexpr float FLIGHT_SECONDS = 5.0f;
    static constexpr float FLIGHT_SPEED_FACTOR = 3.0f;
    // How far the enable check looks for the nav mesh when the coward was placed off it (m).
    static constexpr float REJOIN_RANGE = 30.0f;

    // Hurt since it was last enabled.
    bool currentCowardice = false;

    CowardState Current() const { return Dead() ? CowardState::Death : cowardState; }

    float WanderRange() const override { return WANDER_RANGE; }
    void GetHit(IDamagable* damager, float damage) override;
    void OnEnable() override;
    void Update() override;

protected:
    void SetCowardState(CowardState state);

private:
    engine::Routine AgentCheck();
    engine::Routine FlightTime();

    CowardState cowardState = CowardState::Idle;
};

} // namespace Fernwick::Game
