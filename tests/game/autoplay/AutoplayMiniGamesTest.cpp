// The scripted player plays every mini-game it takes through the pointer and the stick, from
// the rules panel to a result, and wins them.
#include <gtest/gtest.h>

#include "game/autoplay/Autoplay.h"
#include "game/quests/LevelMiniGame.h"
#include "tests/game/minigames/MiniGameTestSupport.h"

using Fernwick::Game::Autoplay;
using Fernwick::Game::AutoplayMiniGames;
using Fernwick::MiniGameTest::MiniWorld;

TEST(AutoplayMiniGames, TakesOnlyTheMiniGamesItKnowsHowToPlay) {
    Fernwick::Data::Levels::LevelMiniGame known, unknown, empty;
    known.levelPrefabs = {Fernwick::Data::Levels::MiniGameTemplateNames::MEMORY};
    unknown.levelPrefabs = {"T_someOtherGame"};
    EXPECT_TRUE(AutoplayMiniGames::Knows(known));
    EXPECT_FALSE(AutoplayMiniGames::Knows(unknown));
    EXPECT_FALSE(AutoplayMiniGames::Knows(empty));
}

TEST(AutoplayMiniGames, WinsEveryShippedMiniGameFromTheRulesPanelOnSeveralSeeds) {
    for (const std::string& game : Fernwick::Data::Levels::MiniGameTemplateList())
        for (uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(game + " seed " + std::to_string(seed));
            MiniWorld w(game, true, seed);
            w.Begin();
            Autoplay* player = Autoplay::Install(w.eng, seed);
            for (int second = 0; second < 240 && w.wins + w.losses == 0; ++second) w.Seconds(1);
            EXPECT_EQ(w.wins, 1);
            EXPECT_EQ(w.losses, 0);
            // The rules panel's start button at least: the catch game is steered, not tapped.
            EXPECT_GE(player->stats().clicks, 1);
        }
}
