#pragma once
// The animals a quest places where it wants them (not spawners). They vanish one frame after
// dying instead of leaving a body. The aggressive and peaceful ones also wait: they stand
// still while the deer is more than WAIT_DISTANCE away, checked every second.
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/world/AnimalBot.h"
#include "game/world/AnimalBotCoward.h"
#include "game/world/AnimalBotPeasful.h"

namespace Fernwick::Game {

// Quest death for any temperament.
template <class Temperament>
class QuestBotDeath : public Temperament {
protected:
    engine::Routine Death() override {
        co_await engine::NextFrame{};
        this->gameObject().SetActive(false);
    }
};

template <class Temperament>
class QuestBotWaiting : public QuestBotDeath<Temperament> {
public:
    static constexpr float WAIT_DISTANCE = 30.0f;
    static constexpr float CHECK_SECONDS = 1.0f;

    // The walking speed the species has; `speed` is 0 while the animal waits.
    float initialSpeed = 0;
    engine::Transform* player = nullptr;

    void OnEnable() override {
        Temperament::OnEnable();
        GameState* hub = GameState::instance;
        player = hub && hub->player ? &hub->player->transform() : nullptr;
        initialSpeed = this->speed;
        this->speed = 0;
        this->StartRoutine(SpeedCheck());
    }
    void OnDisable() override {
        this->speed = initialSpeed;
        this->StopAllRoutines();
    }

private:
    engine::Routine SpeedCheck() {
        co_await engine::WaitForSeconds(CHECK_SECONDS);
        while (this->gameObject().activeInHierarchy()) {
            const bool far = !player || engine::math::Distance(player->position(), this->transform().position()) >
                                            WAIT_DISTANCE;
            this->speed = far ? 0 : initialSpeed;
            co_await engine::WaitForSeconds(CHECK_SECONDS);
        }
    }
};

class AnimalBotQuest : public QuestBotWaiting<AnimalBot> {};
class AnimalBotPeasfulQuest : public QuestBotWaiting<AnimalBotPeasful> {};
class AnimalBotCowardQuest : public QuestBotDeath<AnimalBotCoward> {};

} // namespace Fernwick::Game
