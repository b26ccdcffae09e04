// The shipped quest list offers each of the lock and tower games in two quests, each with a
// quest line and a lose message.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/minigames/LockCubeTemplates.h"
#include "game/quests/LevelData.h"
#include "game/quests/LevelMiniGame.h"

namespace L = Fernwick::Data::Levels;
namespace N = L::MiniGameTemplateNames;

TEST(LockCubeQuests, TheShippedQuestsOfferTheLockAndTheTowerTwiceEach) {
    auto quests = L::LevelData::Load();
    ASSERT_NE(quests, nullptr);
    const std::map<std::string, std::string> game = {
        {N::LOCK, "lock"}, {N::LOCK_QUICK, "lock"}, {N::CUBE_UP, "tower"}, {N::CUBE_UP_TALL, "tower"}};
    std::map<std::string, int> offered;
    for (const auto& q : quests->levels) {
        auto* mini = dynamic_cast<const L::LevelMiniGame*>(q.get());
        if (!mini) continue;
        for (const std::string& t : mini->levelPrefabs) {
            auto it = game.find(t);
            if (it == game.end()) continue;
            ++offered[it->second];
            EXPECT_FALSE(mini->shortDescriptionLocalizationKey.empty()) << t;
            EXPECT_EQ(mini->loseMessage, "loseMiniGame") << t;
        }
    }
    EXPECT_GE(offered["lock"], 2);
    EXPECT_GE(offered["tower"], 2);
}
