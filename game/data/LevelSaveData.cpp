/*
 * Carries quest start counts between the live quest list and the save section by position, so an
 * empty quest slot is written as 0 to keep later counts aligned.
 */
#include "game/data/LevelSaveData.h"


#include "game/data/GameData.h"

namespace Fernwick::Data::Levels {

LevelData* LevelSaveData::Data() const {
    auto* root = GameData::Instance();
    return root ? root->levelData.get() : nullptr;
}

void LevelSaveData::Save() {
    auto* d = Data();
    if (!d) return;
    startedLevels.clear();
    for (const auto& level : d->levels) startedLevels.push_back(level ? level->startedTimes : 0);
}

void LevelSaveData::Load() {
    auto* d = Data();
    if (!d) return;
    size_t i = 0;
    ApplyStored(d->levels, startedLevels, [&i](auto& level, int32_t started) {
        // The index moves on for an empty slot too, so a warning names the true stored position.
        const std::string field = "startedLevels[" + std::to_string(i++) + "]";
        if (level) level->startedTimes = InRange(started, 0, MAX_STARTED_TIMES, field);
    });
}

void LevelSaveData::LoadDefault() {
    if (auto* d = Data())
        for (auto& level : d->levels)
            if (level) level->startedTimes = 0;
}




} // namespace Fernwick::Data::Levels
