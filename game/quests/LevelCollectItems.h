#pragma once
// Collect, break or place a number of one item: counts the hub's ItemCollected reports that
// carry exactly `itemName` (case-sensitive).
#include "game/quests/Level.h"

namespace Fernwick::Data::Levels {

class LevelCollectItems : public Level {
public:
    std::string itemName;
    int32_t needItems = 0;
    int32_t currentItems = 0;  // run-time
    // Key of the item's display name.
    std::string itemLocalizationName;

    void Listen(Game::GameState& state) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    const char* KindName() const override { return "LevelCollectItems"; }

protected:
    virtual void OnItemCollected(std::string item);
};

} // namespace Fernwick::Data::Levels
