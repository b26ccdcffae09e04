#pragma once
// Every quest of the game. A quest's position is its identity in the save file, so the
// order is fixed once players have saved; new quests go at the end.
#include <cstddef>
#include <memory>
#include <vector>

#include "game/quests/Level.h"

namespace Fernwick::Data::Levels {

class LevelData {
public:
    std::vector<std::unique_ptr<Level>> levels;

    Level& operator[](std::size_t index) const { return *levels[index]; }
    int Count() const { return static_cast<int>(levels.size()); }
};

} // namespace Fernwick::Data::Levels
