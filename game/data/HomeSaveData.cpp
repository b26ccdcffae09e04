#include "game/data/HomeSaveData.h"

#include "engine/nrbf/ClassBuilder.h"
#include "game/data/GameData.h"
#include "game/data/RecordReader.h"
#include "game/data/SaveFormat.h"

namespace Fernwick::Data {

Home::HomeData* HomeSaveData::Data() const {
    auto* root = GameData::Instance();
    return root ? root->homeData.get() : nullptr;
}

void HomeSaveData::Save() {
    auto* d = Data();
    if (!d) return;
    homeTutorialFinished = d->homeTutorialFinished;
    boughtImprovements.clear();
    for (const auto& i : d->improvements) boughtImprovements.push_back(i.bought);
}

void HomeSaveData::Load() {
    auto* d = Data();
    if (!d) return;
    d->homeTutorialFinished = homeTutorialFinished;
    ApplyStored(d->improvements, boughtImprovements, [](auto& i, bool b) { i.bought = b; });
}

void HomeSaveData::LoadDefault() {
    auto* d = Data();
    if (!d) return;
    d->homeTutorialFinished = false;
    for (auto& i : d->improvements) i.bought = false;
}

engine::nrbf::Value HomeSaveData::ToRecord() const {
    return engine::nrbf::ClassBuilder(CLASS_NAME, SaveFormat::Library())
        .Bool("homeTutorialFinished", homeTutorialFinished)
        .BoolArray("boughtImprovements", boughtImprovements)
        .Build();
}

bool HomeSaveData::FromRecord(const engine::nrbf::Value& record, std::string& error) {
    RecordReader r(record, CLASS_NAME);
    r.Bool("homeTutorialFinished", homeTutorialFinished);
    r.BoolArray("boughtImprovements", boughtImprovements);
    error = r.Error();
    return r.Ok();
}

void HomeSaveData::KeepBeyond(const ISavable& stored) {
    auto* s = dynamic_cast<const HomeSaveData*>(&stored);
    if (!s) return;
    AppendTail(boughtImprovements, s->boughtImprovements);
}

} // namespace Fernwick::Data
