#pragma once
// Save section of the upgrade levels, one per upgrade in list order.
#include <cstdint>
#include <vector>

#include "game/data/Section.h"
#include "game/skills/UpgradeData.h"

namespace Fernwick::Data {

class UpgradeSaveData : public Section<UpgradeSaveData> {
public:
    static constexpr const char* CLASS_NAME = "Fernwick.Data.UpgradeSaveData";

    std::vector<int32_t> currentUpgradeLevel;

    Menu::Upgrades::UpgradeData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;

    template <class Ar> void Fields(Ar& ar) { ar.IntArray("currentUpgradeLevel", currentUpgradeLevel); }
};

} // namespace Fernwick::Data
