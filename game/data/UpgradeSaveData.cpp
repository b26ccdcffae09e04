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
    // Bounded by what any upgrade may have, not by this one's current maximum: a content
    // change that lowers it must not take away levels the player paid for.
    size_t i = 0;
    ApplyStored(d->elements, currentUpgradeLevel, [&i](auto& e, int32_t level) {
        const std::string field = "currentUpgradeLevel[" + std::to_string(i++) + "]";
        e.SetCurrentUpgradeLevel(InRange(level, 0, Menu::Upgrades::UpgradeData::MAX_LEVEL_LIMIT, field));
    });
}

void UpgradeSaveData::LoadDefault() {
    if (auto* d = Data())
        for (auto& e : d->elements) e.SetCurrentUpgradeLevel(0);
}




} // namespace Fernwick::Data
