/*
 * Follows the player's skill record and copies its level into the achievement's value, once on
 * listening and again at each LevelChanged.
 */
#include "game/achievements/AchievementPlayerGetLevel.h"

#include "engine/core/Log.h"
#include "game/data/GameData.h"

namespace Fernwick::Data::Achievement {

void AchievementPlayerGetLevel::Listen(Game::GameState&) {
    Unlisten();
    auto* root = GameData::Instance();
    // Null if the game data, the skill data or the record is absent; the achievement then stays
    // unsubscribed.
    skills = root && root->skillData ? root->skillData->GetPlayerStats() : nullptr;
    if (!skills) {
        engine::Log::Warning("Achievement " + achievementName + ": no player skill record to listen to");
        return;
    }
    subscription_ = skills->LevelChanged.Subscribe([this](int level) { IncrementVal(level); });
    // LevelChanged tells only of later changes, so the present level is read here.
    IncrementVal(skills->Level());
}

void AchievementPlayerGetLevel::Unlisten() {
    if (!skills) return;
    subscription_.Reset();
    skills = nullptr;
}

void AchievementPlayerGetLevel::IncrementVal(int) {
    // The record, not the argument: it is the level the player has now.
    if (skills) achievementVal = skills->Level();
    CheckCompleted();
}

} // namespace Fernwick::Data::Achievement
