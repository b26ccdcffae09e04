#pragma once
// Save section of the upgrade levels, one per upgrade in list order.
#include <cstdint>
#include <vector>

#include "game/data/ISavable.h"
#include "game/skills/UpgradeData.h"

namespace Fernwick::Data {

class UpgradeSaveData : public ISavable {
public:
    static constexpr const char* CLASS_NAME = "Fernwick.Data.UpgradeSaveData";

    std::vector<int32_t> currentUpgradeLevel;

    Menu::Upgrades::UpgradeData* Data() const;

    void Save() override;
    void Load() override;
    void LoadDefault() override;
    void KeepBeyond(const ISavable& stored) override;
    const char* ClassName() const override { return CLASS_NAME; }
    engine::nrbf::Value ToRecord() const override;
    bool FromRecord(const engine::nrbf::Value& record, std::string& error) override;
};

} // namespace Fernwick::Data
