#pragma once
// Every quest of the game. A quest's position is its identity in the save file, so the
// order is fixed once players have saved; new quests go at the end. An entry the content
// got wrong keeps its place (marked unusable, never offered) for the same reason.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "game/quests/Level.h"

namespace Fernwick::Data::Levels {

class LevelData {
public:
    // The shipped quest list, inside the content folder.
    static constexpr const char* CONTENT_PATH = "quests/quests.json";

    std::vector<std::unique_ptr<Level>> levels;

    Level& operator[](std::size_t index) const { return *levels[index]; }
    int Count() const { return static_cast<int>(levels.size()); }

    // The quest list of a content file. Every entry that breaks its kind's rules is logged
    // with the file and its position; a file whose syntax is broken is read entry by entry,
    // so only the entries the damage reaches become unusable (logged with their line). A
    // missing file, or one with no quest list to be found, gives an empty list (logged).
    static std::unique_ptr<LevelData> Load(std::string_view relativePath = CONTENT_PATH);
    static std::unique_ptr<LevelData> FromJson(std::string_view text, std::string_view sourceName);
    // The same without the fallback: a file that cannot be read or holds no quest list fails
    // (naming the file and, for broken syntax, where); broken entries are still logged and
    // kept as unusable quests.
    static engine::Result<std::unique_ptr<LevelData>> Read(std::string_view relativePath);
    static engine::Result<std::unique_ptr<LevelData>> ReadJson(std::string_view text, std::string_view sourceName);
};

} // namespace Fernwick::Data::Levels
