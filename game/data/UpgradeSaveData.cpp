#include "game/data/UpgradeSaveData.h"

#include "game/data/GameData.h"

namespace Fernwick::Data {

Menu::Upgrades::UpgradeData* UpgradeSaveData::Data() const {
    auto* root = GameData::Instance();
    return root ? root->upgradeData.get() : nullptr;
}

void UpgradeSaveData::Save() {
    auto* d = Data();
    if (!d) return;
    currentUpgradeLevel.clear();
    for (const auto& e : d->elements) currentUpgradeLevel.push_back(e.CurrentUpgradeLevel());
}

void UpgradeSaveData::Load() {
    auto* d = Data();
    if (!d) return;
    ApplyStored(d->elements, currentUpgradeLevel, [](auto& e, int32_t level) { e.SetCurrentUpgradeLevel(level); });
}

void UpgradeSaveData::LoadDefault() {
    if (auto* d = Data())
        for (auto& e : d->elements) e.SetCurrentUpgradeLevel(0);
}




} // namespace Fernwick::Data
