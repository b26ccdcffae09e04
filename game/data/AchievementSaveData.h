#pragma once
// Save section of the achievements: progress, completion and claim of each, in list order.
#include <cstdint>
#include <vector>

#include "game/achievements/AchievementData.h"
#include "game/data/Section.h"

namespace Fernwick::Data {

class AchievementSaveData : public Section<AchievementSaveData> {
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

    template <class Ar> void Fields(Ar& ar) {
        ar.Bool("achievementTutorFinished", achievementTutorFinished);
        ar.RecordArray("achieveSavings", AchieveSave::CLASS_NAME, achieveSavings, [](auto& a, AchieveSave& s) {
            a.Bool("acquired", s.acquired);
            a.Int("value", s.value);
            a.Bool("completed", s.completed);
        });
    }
};

} // namespace Fernwick::Data
