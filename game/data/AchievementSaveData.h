#pragma once
// Save section of the achievements: progress, completion and claim of each, in list order.
#include <cstdint>
#include <vector>

#include "game/achievements/AchievementData.h"
#include "game/data/ISavable.h"

namespace Fernwick::Data {

class AchievementSaveData : public ISavable {
public:
    static constexpr const char* CLASS_NAME = "Fernwick.Data.AchievementSaveData";

    class AchieveSave {
    public:
        static constexpr const char* CLASS_NAME = "Fernwick.Data.AchievementSaveData+AchieveSave";

        bool acquired = false;
        int32_t value = 0;
        bool completed = false;
    };

    // Always written as false (nothing reads the flag yet); read back into the data.
    bool achievementTutorFinished = false;
    std::vector<AchieveSave> achieveSavings;

    Achievement::AchievementData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;
    void KeepBeyond(const ISavable& stored) override;
    const char* ClassName() const override { return CLASS_NAME; }
    engine::nrbf::Value ToRecord() const override;
    bool FromRecord(const engine::nrbf::Value& record, std::string& error) override;
};

} // namespace Fernwick::Data
