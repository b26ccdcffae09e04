#pragma once
// Save section of the quests: how many times each was offered, in quest list order.
#include <cstdint>
#include <vector>

#include "game/data/Section.h"
#include "game/quests/LevelData.h"

namespace Fernwick::Data::Levels {

class LevelSaveData : public Section<LevelSaveData> {
public:
    // Far beyond real play (a start every ten seconds for three months without a break), yet
    // it catches a flipped high bit.
    static constexpr int32_t MAX_STARTED_TIMES = 1'000'000;
    static constexpr const char* CLASS_NAME = "Fernwick.Data.Levels.LevelSaveData";

    std::vector<int32_t> startedLevels;

    LevelData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;

    template <class Ar> void Fields(Ar& ar) { ar.IntArray("startedLevels", startedLevels); }
};

} // namespace Fernwick::Data::Levels
