/*
 * Judges animals by their class and state, and props by distance, so that the scripted player can
 * choose what to fight, chase or knock. The functions keep nothing between calls: each answers
 * from the objects and the running quest as they are at that moment. HuntBias builds on
 * IsAttacker, so an animal that is already fighting is ranked before its class is looked at.
 */
#include "game/autoplay/AutoplayHunt.h"

#include "engine/core/Engine.h"
#include "game/core/GameState.h"
#include "game/quests/LevelKill.h"
#include "game/quests/QuestController.h"
#include "game/world/AnimalBotCoward.h"
#include "game/world/AnimalBotPeasful.h"
#include "game/world/Destructible.h"

namespace Fernwick::Game::AutoplayHunt {

namespace {
// A fleeing coward runs three times its walk: beyond this it is not caught (m).
constexpr float kCowardChase = 25;
} // namespace

bool IsAttacker(const AnimalBot& bot) {
    if (bot.IsDead() || !bot.Enemy()) return false;
    if (dynamic_cast<const AnimalBotCoward*>(&bot)) return false;
    if (auto* calm = dynamic_cast<const AnimalBotPeasful*>(&bot)) return calm->currentAgressiveness;
    return true;
}

bool WorthHunting(const AnimalBot& bot, float distance, bool wanted) {
    // Distance alone decides for a coward: at 30 m it is refused even when the quest wants it.
    if (dynamic_cast<const AnimalBotCoward*>(&bot)) return distance < kCowardChase;
    if (auto* calm = dynamic_cast<const AnimalBotPeasful*>(&bot)) return wanted || calm->currentAgressiveness;
    return true;
}

std::string WantedPrey() {
    auto* hub = GameState::instance;
    if (hub && hub->questController)
        if (auto* kill = dynamic_cast<Data::Levels::LevelKill*>(hub->questController->currentQuest))
            if (kill->needToKillSpecialName) return kill->specialName;
    return {};
}

float HuntBias(const AnimalBot& bot) {
    if (IsAttacker(bot)) return -15;
    if (dynamic_cast<const AnimalBotCoward*>(&bot)) return -8;
    return 0;
}

bool PropTarget(const engine::Vec3& from, float range, engine::Vec3& target) {
    bool found = false;
    // Squared to match d: a range of 10 starts this at 100, and a prop exactly 10 away is left
    // out. Height counts too, and target stays untouched when nothing is found.
    float best = range * range;
    for (auto* prop : engine::Engine::Current().FindObjectsOfType<Destructible>()) {
        if (prop->destroyed) continue;
        const engine::Vec3 at = prop->transform().position();
        const float d = engine::math::SqrMagnitude(at - from);
        if (d < best) {
            best = d;
            target = at;
            found = true;
        }
    }
    return found;
}

} // namespace Fernwick::Game::AutoplayHunt
