#pragma once
// Save section of the quests: how many times each was offered, in quest list order.
#include <cstdint>
#include <vector>

#include "game/data/ISavable.h"
#include "game/quests/LevelData.h"

namespace Fernwick::Data::Levels {

class LevelSaveData : public ISavable {
public:
    static constexpr const char* CLASS_NAME = "Fernwick.Data.Levels.LevelSaveData";

    std::vector<int32_t> startedLevels;

    LevelData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;
    void KeepBeyond(const ISavable& stored) override;
    const char* ClassName() const override { return CLASS_NAME; }
    engine::nrbf::Value ToRecord() const override;
    bool FromRecord(const engine::nrbf::Value& record, std::string& error) override;
};

} // namespace Fernwick::Data::Levels
