#include "game/data/UpgradeSaveData.h"

#include "engine/nrbf/ClassBuilder.h"
#include "game/data/GameData.h"
#include "game/data/RecordReader.h"
#include "game/data/SaveFormat.h"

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

engine::nrbf::Value UpgradeSaveData::ToRecord() const {
    return engine::nrbf::ClassBuilder(CLASS_NAME, SaveFormat::Library())
        .Int32Array("currentUpgradeLevel", currentUpgradeLevel)
        .Build();
}

bool UpgradeSaveData::FromRecord(const engine::nrbf::Value& record, std::string& error) {
    RecordReader r(record, CLASS_NAME);
    r.IntArray("currentUpgradeLevel", currentUpgradeLevel);
    error = r.Error();
    return r.Ok();
}

void UpgradeSaveData::KeepBeyond(const ISavable& stored) {
    auto* s = dynamic_cast<const UpgradeSaveData*>(&stored);
    if (!s) return;
    AppendTail(currentUpgradeLevel, s->currentUpgradeLevel);
}

} // namespace Fernwick::Data
