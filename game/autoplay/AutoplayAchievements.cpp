// The scripted player's visits to the achievements panel: when something is ready to claim it
// opens the panel, taps the reward of each claimable row, then closes the panel.
#include <string>

#include "engine/core/Engine.h"
#include "game/achievements/AchievementData.h"
#include "game/achievements/AchievementInfo.h"
#include "game/autoplay/Autoplay.h"
#include "game/core/GameState.h"
#include "game/quests/QuestController.h"
#include "game/data/GameData.h"

namespace Fernwick::Game {
namespace {

// Position of the first claimable achievement, or -1.
int FirstClaimable(const Data::Achievement::AchievementData& data) {
    for (size_t i = 0; i < data.achievements.size(); ++i)
        if (data.achievements[i] && data.achievements[i]->Claimable()) return static_cast<int>(i);
    return -1;
}

} // namespace

bool Autoplay::ClaimAchievements() {
    auto* root = Data::GameData::Instance();
    if (!root || !root->achievementData) return false;
    const auto& data = *root->achievementData;
    if (claimStep_ == 0) {
        // Between quests, as a player would: a running quest's clock or chase comes first.
        auto* hub = GameState::instance;
        if (hub && hub->questController && hub->questController->currentQuest) return false;
        if (FirstClaimable(data) < 0 || !Click("AchievementsOpenButton")) return false;
        claimStep_ = 1;
        return true;
    }
    engine::GameObject* panel = engine::Engine::Current().Find("AchievementsPanel");
    if (!panel || !panel->activeInHierarchy()) {
        // The tap went to another window, or the scene changed: try again later.
        claimStep_ = 0;
        return false;
    }
    const int next = FirstClaimable(data);
    if (next < 0) {
        claimStep_ = 0;
        return Click("AchievementsCloseButton");
    }
    const std::string button = Data::Achievement::AchievementInfo::CLAIM_BUTTON_PREFIX + data.achievements[next]->achievementName;
    if (Click(button)) return true;
    // A row that cannot be tapped must not keep the game paused.
    claimStep_ = 0;
    return Click("AchievementsCloseButton");
}

} // namespace Fernwick::Game
