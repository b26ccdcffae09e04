#pragma once
// Kill a number of animals, any or those whose scene-object name contains `specialName`
// (case-sensitive): counts the hub's BotKill reports.
#include "game/quests/Level.h"

namespace Fernwick::Data::Levels {

class LevelKill : public Level {
public:
    int32_t needKills = 0;
    int32_t kills = 0;  // run-time
    bool needToKillSpecialName = false;
    std::string specialName;
    // Key of the targets' display name; shown even when any animal counts.
    std::string specialNameLocalizationName;

    void Listen(Game::GameState& state) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    const char* KindName() const override { return "LevelKill"; }

    void OnBotKill(std::string name);
};

} // namespace Fernwick::Data::Levels
