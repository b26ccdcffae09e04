#include "game/data/CustomizationSaveData.h"

#include "engine/core/Log.h"
#include "engine/nrbf/ClassBuilder.h"
#include "game/data/GameData.h"
#include "game/data/RecordReader.h"
#include "game/data/SaveFormat.h"

namespace Fernwick::Data {
namespace {

using Menu::Customization::CustomizationData;

template <class Item>
std::vector<bool> Bought(const std::vector<Item>& items) {
    std::vector<bool> out;
    out.reserve(items.size());
    for (const auto& i : items) out.push_back(i.bought);
    return out;
}

template <class Item>
void ApplyBought(std::vector<Item>& items, const std::vector<bool>& stored) {
    ISavable::ApplyStored(items, stored, [](Item& item, bool b) { item.bought = b; });
}

// The shops index their lists with the current choices: an index the list no longer has
// (content changed, damaged file) falls back to the first item, and so does one naming an
// item the player does not own (the current choice is always an owned item).
template <class Item>
int32_t CheckedIndex(int32_t stored, const std::vector<Item>& items, const char* field) {
    if (items.empty()) return stored;
    if (stored < 0 || static_cast<size_t>(stored) >= items.size()) {
        engine::Log::Warning(std::string("Save file: ") + field + " " + std::to_string(stored) + " is outside its " +
                             std::to_string(items.size()) + " items; using 0");
        return 0;
    }
    if (!items[static_cast<size_t>(stored)].bought) {
        engine::Log::Warning(std::string("Save file: ") + field + " " + std::to_string(stored) +
                             " names an item that is not owned; using 0");
        return 0;
    }
    return stored;
}

template <class Item>
void OwnFirst(std::vector<Item>& items, size_t owned) {
    for (size_t i = 0; i < items.size(); ++i) items[i].bought = i < owned;
}

} // namespace

CustomizationData* CustomizationSaveData::Data() const {
    auto* root = GameData::Instance();
    return root ? root->customiztionData.get() : nullptr;
}

void CustomizationSaveData::Save() {
    auto* d = Data();
    if (!d) return;
    firstLaunch = d->firstLaunch;
    showTutorial = d->showTutorial;
    boughtMagic = Bought(d->magic);
    boughtSkins = Bought(d->skins);
    boughtHats = Bought(d->hats);
    babyBoughtSkins.clear();
    for (const auto& s : d->skins) babyBoughtSkins.push_back(s.babyBought);
    boughtSpots = Bought(d->spots);
    boughtAntlers = Bought(d->antlers);
    phenotype = CustomizationData::Phenotype(d->phenotype);
    magicCurrentIndex = d->magicCurrentIndex;
    skinCurrentIndex = d->skinCurrentIndex;
    hatCurrentIndex = d->hatCurrentIndex;
    spotsCurrentIndex = d->spotCurrentIndex;
    antlersCurrentIndex = d->antlersCurrentIndex;
}

void CustomizationSaveData::Load() {
    auto* d = Data();
    if (!d) return;
    d->firstLaunch = firstLaunch;
    d->showTutorial = showTutorial;
    ApplyBought(d->magic, boughtMagic);
    ApplyStored(d->skins, babyBoughtSkins, [](auto& skin, bool b) { skin.babyBought = b; });
    ApplyBought(d->skins, boughtSkins);
    ApplyBought(d->hats, boughtHats);
    ApplyBought(d->spots, boughtSpots);
    ApplyBought(d->antlers, boughtAntlers);
    d->magicCurrentIndex = CheckedIndex(magicCurrentIndex, d->magic, "magicCurrentIndex");
    d->skinCurrentIndex = CheckedIndex(skinCurrentIndex, d->skins, "skinCurrentIndex");
    d->hatCurrentIndex = CheckedIndex(hatCurrentIndex, d->hats, "hatCurrentIndex");
    d->spotCurrentIndex = CheckedIndex(spotsCurrentIndex, d->spots, "spotsCurrentIndex");
    d->antlersCurrentIndex = CheckedIndex(antlersCurrentIndex, d->antlers, "antlersCurrentIndex");
    // The body-shape editor holds the live record: copy into it, never replace it.
    d->phenotype.SetValues(phenotype);
}

void CustomizationSaveData::LoadDefault() {
    auto* d = Data();
    if (!d) return;
    d->firstLaunch = true;
    d->showTutorial = true;
    OwnFirst(d->magic, 1);
    OwnFirst(d->skins, 1);
    OwnFirst(d->hats, 1);
    OwnFirst(d->spots, 1);
    OwnFirst(d->antlers, 3);
    for (size_t i = 0; i < d->skins.size(); ++i) d->skins[i].babyBought = i == 0;
    d->phenotype.SetValues(CustomizationData::Phenotype());
    d->magicCurrentIndex = 0;
    d->skinCurrentIndex = 0;
    d->hatCurrentIndex = 0;
    d->spotCurrentIndex = 0;
    d->antlersCurrentIndex = 0;
}

engine::nrbf::Value CustomizationSaveData::ToRecord() const {
    const auto& lib = SaveFormat::Library();
    const auto& p = phenotype;
    engine::nrbf::Value phenotypeRecord = engine::nrbf::ClassBuilder(PHENOTYPE_CLASS_NAME, lib)
                                              .Int32("belly", p.belly)
                                              .Int32("neck", p.neck)
                                              .Int32("eyes", p.eyes)
                                              .Int32("ears", p.ears)
                                              .Int32("face1", p.face1)
                                              .Int32("face2", p.face2)
                                              .Int32("feet", p.feet)
                                              .Int32("tail", p.tail)
                                              .Int32("deerBelly", p.deerBelly)
                                              .Build();
    return engine::nrbf::ClassBuilder(CLASS_NAME, lib)
        .Bool("firstLaunch", firstLaunch)
        .Bool("showTutorial", showTutorial)
        .BoolArray("boughtMagic", boughtMagic)
        .BoolArray("boughtSkins", boughtSkins)
        .BoolArray("boughtHats", boughtHats)
        .BoolArray("babyBoughtSkins", babyBoughtSkins)
        .BoolArray("boughtSpots", boughtSpots)
        .BoolArray("boughtAntlers", boughtAntlers)
        .Record("phenotype", phenotypeRecord)
        .Int32("magicCurrentIndex", magicCurrentIndex)
        .Int32("skinCurrentIndex", skinCurrentIndex)
        .Int32("hatCurrentIndex", hatCurrentIndex)
        .Int32("spotsCurrentIndex", spotsCurrentIndex)
        .Int32("antlersCurrentIndex", antlersCurrentIndex)
        .Build();
}

bool CustomizationSaveData::FromRecord(const engine::nrbf::Value& record, std::string& error) {
    RecordReader r(record, CLASS_NAME);
    r.Bool("firstLaunch", firstLaunch);
    r.Bool("showTutorial", showTutorial);
    r.BoolArray("boughtMagic", boughtMagic);
    r.BoolArray("boughtSkins", boughtSkins);
    r.BoolArray("boughtHats", boughtHats);
    r.BoolArray("babyBoughtSkins", babyBoughtSkins);
    r.BoolArray("boughtSpots", boughtSpots);
    r.BoolArray("boughtAntlers", boughtAntlers);
    if (const auto* p = r.Record("phenotype")) {
        RecordReader pr(*p, PHENOTYPE_CLASS_NAME);
        auto& ph = phenotype;
        for (auto [name, field] : {std::pair{"belly", &ph.belly}, std::pair{"neck", &ph.neck},
                                   std::pair{"eyes", &ph.eyes}, std::pair{"ears", &ph.ears},
                                   std::pair{"face1", &ph.face1}, std::pair{"face2", &ph.face2},
                                   std::pair{"feet", &ph.feet}, std::pair{"tail", &ph.tail},
                                   std::pair{"deerBelly", &ph.deerBelly}})
            pr.Int(name, *field);
        if (!pr.Ok()) r.Fail("phenotype", pr.Error());
    }
    r.Int("magicCurrentIndex", magicCurrentIndex);
    r.Int("skinCurrentIndex", skinCurrentIndex);
    r.Int("hatCurrentIndex", hatCurrentIndex);
    r.Int("spotsCurrentIndex", spotsCurrentIndex);
    r.Int("antlersCurrentIndex", antlersCurrentIndex);
    error = r.Error();
    return r.Ok();
}

void CustomizationSaveData::KeepBeyond(const ISavable& stored) {
    auto* s = dynamic_cast<const CustomizationSaveData*>(&stored);
    if (!s) return;
    AppendTail(boughtMagic, s->boughtMagic);
    AppendTail(boughtSkins, s->boughtSkins);
    AppendTail(boughtHats, s->boughtHats);
    AppendTail(babyBoughtSkins, s->babyBoughtSkins);
    AppendTail(boughtSpots, s->boughtSpots);
    AppendTail(boughtAntlers, s->boughtAntlers);
}

} // namespace Fernwick::Data
