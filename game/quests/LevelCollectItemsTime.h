#pragma once
// Collect items against the level countdown; the countdown running out loses the quest.
#include "game/quests/LevelCollectItems.h"

namespace Fernwick::Data::Levels {

class LevelCollectItemsTime : public LevelCollectItems {
public:
    // Seconds allowed.
    float time = 0;
    // Key of the lose message.
    std::string loseMessage;

    void Listen(Game::GameState& state) override;
    std::string GetLoseMessage() const override;
    float TimeLimit() const override { return time; }
    const char* KindName() const override { return "LevelCollectItemsTime"; }

protected:
    void OnItemCollected(std::string item) override;
};

} // namespace Fernwick::Data::Levels
