/*
 * Carries achievement progress between the live list and the save section, pairing entries by
 * position. Save rebuilds the stored array, Load writes it back and LoadDefault resets the live
 * entries; all three do nothing while the achievement data does not exist.
 */
#include "game/data/AchievementSaveData.h"

#include <limits>

#include "game/data/GameData.h"

namespace Fernwick::Data {

Achievement::AchievementData* AchievementSaveData::Data() const {
    auto* root = GameData::Instance();
    return root ? root->achievementData.get() : nullptr;
}

void AchievementSaveData::Save() {
    auto* d = Data();
    if (!d) return;
    achievementTutorFinished = false;
    achieveSavings.clear();
    for (const auto& a : d->achievements) {
        AchieveSave s;
        // A null achievement still gets a default record, so those after it keep their positions.
        if (a) {
            s.acquired = a->acquired;
            s.value = a->achievementVal;
            s.completed = a->completed;
        }
        achieveSavings.push_back(s);
    }
}

void AchievementSaveData::Load() {
    auto* d = Data();
    if (!d) return;
    d->achievementTutorialFinished = achievementTutorFinished;
    // Achievements added after the save keep their asset values.
    size_t i = 0;
    ApplyStored(d->achievements, achieveSavings, [&i](auto& a, const AchieveSave& s) {
        // The counter advances before the null check, so a warning names the true position: with
        // entry 1 null, the next is still achieveSavings[2].value.
        const std::string field = "achieveSavings[" + std::to_string(i++) + "].value";
        if (!a) return;
        // A negative stored value becomes 0.
        a->achievementVal = InRange(s.value, 0, std::numeric_limits<int32_t>::max(), field);
        a->acquired = s.acquired;
        a->completed = s.completed;
    });
}

void AchievementSaveData::LoadDefault() {
    auto* d = Data();
    if (!d) return;
    d->achievementTutorialFinished = false;
    for (auto& a : d->achievements) {
        if (!a) continue;
        a->achievementVal = 0;
        a->acquired = false;
        a->completed = false;
    }
}




} // namespace Fernwick::Data
