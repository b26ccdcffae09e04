#pragma once
// Every achievement of the game, in panel order; the position is the achievement's identity
// in the save file, so the list only ever grows at the end.
//
// Content: "achievements/achievements.json" — {"achievements": [{"kind", "name", "description",
// "sprite", "reward", "need", and for "Killed" optionally "specialName"}, ...]}, where kind is
// one of KindNames(). A bad entry is logged with the file and its position and kept in place as
// an achievement that never counts, so the ones after it keep their saved progress.
#include <memory>
#include <string_view>
#include <vector>

#include "game/achievements/Achievement.h"

namespace Fernwick::Data::Achievement {

class AchievementData {
public:
    static constexpr const char* CONTENT_PATH = "achievements/achievements.json";

    // No logic reads or changes it; saved and restored with the achievements.
    bool achievementTutorialFinished = false;
    std::vector<std::unique_ptr<Achievement>> achievements;

    // At a gameplay scene's start: every achievement not claimed and below its target listens.
    void StartListen(Game::GameState& state);
    // When the scene's hub goes: every achievement stops (also those that never listened).
    void StopListen();

    // The content's kind names, one per achievement class.
    static const std::vector<std::string_view>& KindNames();
    // A new achievement of a kind, or null for an unknown kind name.
    static std::unique_ptr<Achievement> MakeKind(std::string_view kind);

    // A content file's text; `file` names it in the log. Unusable as a whole → an empty list
    // (stored progress then waits in the save file, it is not dropped).
    static std::unique_ptr<AchievementData> Parse(std::string_view json, std::string_view file);
    // CONTENT_PATH from the content folder.
    static std::unique_ptr<AchievementData> FromContent();
};

} // namespace Fernwick::Data::Achievement
