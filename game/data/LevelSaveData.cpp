#include "game/data/LevelSaveData.h"

#include "engine/nrbf/ClassBuilder.h"
#include "game/data/GameData.h"
#include "game/data/RecordReader.h"
#include "game/data/SaveFormat.h"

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
    ApplyStored(d->levels, startedLevels, [](auto& level, int32_t started) {
        if (level) level->startedTimes = started;
    });
}

void LevelSaveData::LoadDefault() {
    if (auto* d = Data())
        for (auto& level : d->levels)
            if (level) level->startedTimes = 0;
}

engine::nrbf::Value LevelSaveData::ToRecord() const {
    return engine::nrbf::ClassBuilder(CLASS_NAME, SaveFormat::Library()).Int32Array("startedLevels", startedLevels).Build();
}

bool LevelSaveData::FromRecord(const engine::nrbf::Value& record, std::string& error) {
    RecordReader r(record, CLASS_NAME);
    r.IntArray("startedLevels", startedLevels);
    error = r.Error();
    return r.Ok();
}

void LevelSaveData::KeepBeyond(const ISavable& stored) {
    auto* s = dynamic_cast<const LevelSaveData*>(&stored);
    if (!s) return;
    AppendTail(startedLevels, s->startedLevels);
}

} // namespace Fernwick::Data::Levels
