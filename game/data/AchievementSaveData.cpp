#include "game/data/AchievementSaveData.h"

#include "engine/nrbf/ClassBuilder.h"
#include "game/data/GameData.h"
#include "game/data/RecordReader.h"
#include "game/data/SaveFormat.h"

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
    ApplyStored(d->achievements, achieveSavings, [](auto& a, const AchieveSave& s) {
        if (!a) return;
        a->achievementVal = s.value;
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

engine::nrbf::Value AchievementSaveData::ToRecord() const {
    const auto& lib = SaveFormat::Library();
    std::vector<engine::nrbf::Value> records;
    records.reserve(achieveSavings.size());
    for (const auto& s : achieveSavings)
        records.push_back(engine::nrbf::ClassBuilder(AchieveSave::CLASS_NAME, lib)
                              .Bool("acquired", s.acquired)
                              .Int32("value", s.value)
                              .Bool("completed", s.completed)
                              .Build());
    return engine::nrbf::ClassBuilder(CLASS_NAME, lib)
        .Bool("achievementTutorFinished", achievementTutorFinished)
        .RecordArray("achieveSavings", AchieveSave::CLASS_NAME, lib, std::move(records))
        .Build();
}

bool AchievementSaveData::FromRecord(const engine::nrbf::Value& record, std::string& error) {
    RecordReader r(record, CLASS_NAME);
    r.Bool("achievementTutorFinished", achievementTutorFinished);
    std::vector<engine::nrbf::Value> records;
    r.RecordArray("achieveSavings", records);
    achieveSavings.clear();
    for (size_t i = 0; i < records.size() && r.Ok(); ++i) {
        RecordReader e(records[i], AchieveSave::CLASS_NAME);
        AchieveSave s;
        e.Bool("acquired", s.acquired);
        e.Int("value", s.value);
        e.Bool("completed", s.completed);
        if (!e.Ok()) r.Fail("achieveSavings[" + std::to_string(i) + "]", e.Error());
        achieveSavings.push_back(s);
    }
    error = r.Error();
    return r.Ok();
}

void AchievementSaveData::KeepBeyond(const ISavable& stored) {
    auto* s = dynamic_cast<const AchievementSaveData*>(&stored);
    if (!s) return;
    AppendTail(achieveSavings, s->achieveSavings);
}

} // namespace Fernwick::Data
