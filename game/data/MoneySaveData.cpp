#include "game/data/MoneySaveData.h"

#include "engine/nrbf/ClassBuilder.h"
#include "game/data/GameData.h"
#include "game/data/RecordReader.h"
#include "game/data/SaveFormat.h"

namespace Fernwick::Data {

MoneyData* MoneySaveData::Data() const {
    auto* root = GameData::Instance();
    return root ? root->moneyData.get() : nullptr;
}

void MoneySaveData::Save() {
    if (auto* d = Data()) {
        gold = d->Money();
        food = d->Food();
    }
}

void MoneySaveData::Load() {
    if (auto* d = Data()) {
        d->SetMoney(gold);
        d->SetFood(food);
    }
}

void MoneySaveData::LoadDefault() {
    if (auto* d = Data()) {
        d->SetMoney(0);
        d->SetFood(0);
    }
}

engine::nrbf::Value MoneySaveData::ToRecord() const {
    return engine::nrbf::ClassBuilder(CLASS_NAME, SaveFormat::Library()).Int32("gold", gold).Int32("food", food).Build();
}

bool MoneySaveData::FromRecord(const engine::nrbf::Value& record, std::string& error) {
    RecordReader r(record, CLASS_NAME);
    r.Int("gold", gold);
    r.Int("food", food);
    error = r.Error();
    return r.Ok();
}

} // namespace Fernwick::Data
