#pragma once
// Collect a number of coins: counts the hub's CoinPicked reports.
#include "game/quests/Level.h"

namespace Fernwick::Data::Levels {

class LevelCollectCoins : public Level {
public:
    int32_t needCoins = 0;
    int32_t currentCoins = 0;  // run-time

    void Listen(Game::GameState& state) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    const char* KindName() const override { return "LevelCollectCoins"; }

    void OnCoinPicked();
};

} // namespace Fernwick::Data::Levels
