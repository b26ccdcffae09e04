/*
 * Moves the deer's looks between the live CustomizationData and this save section. Save takes a
 * snapshot of flags, ownership, body shape and current choices. Load puts them back, ownership
 * first, because the choices are then checked against it, and limits the body-shape weights.
 * LoadDefault writes a new player's state straight into the live data. Each of the three returns
 * without effect when the live data does not exist.
 */
#include "game/data/CustomizationSaveData.h"

#include "engine/core/Log.h"
#include "game/data/GameData.h"

namespace Fernwick::Data {
namespace {

using Menu::Customization::CustomizationData;

template <class Item>
std::vector<bool> Bought(const std::vector<Item>& items) {
    // One flag per item in list order; position is the only link between a flag and its item, so
    // reordering a list changes what a saved flag refers to.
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
    // An empty list has no first item to fall back to, so the number is kept as stored.
    if (items.empty()) return stored;
    // The sign is tested before the cast to an unsigned size. With 5 items, both -1 and 5 end up
    // as 0.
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

// Sets every flag, clearing old purchases as well: with 3 owned out of 10 items, 0 to 2 become
// bought and 3 to 9 not. A list shorter than the count is simply all owned.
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
    // These checks read the bought flags, so they must follow the ApplyBought calls above; run
    // earlier, they would judge the choices by the ownership from before the load.
    d->magicCurrentIndex = CheckedIndex(magicCurrentIndex, d->magic, "magicCurrentIndex");
    d->skinCurrentIndex = CheckedIndex(skinCurrentIndex, d->skins, "skinCurrentIndex");
    d->hatCurrentIndex = CheckedIndex(hatCurrentIndex, d->hats, "hatCurrentIndex");
    d->spotCurrentIndex = CheckedIndex(spotsCurrentIndex, d->spots, "spotsCurrentIndex");
    d->antlersCurrentIndex = CheckedIndex(antlersCurrentIndex, d->antlers, "antlersCurrentIndex");
    // The body-shape editor holds the live record: copy into it, never replace it.
    // Blend-shape weights are 0..100.
    struct ClampWeights {
        // PhenotypeFields calls this once for each weight, as it would an archive. A stored belly
        // of 130 becomes 100, with a warning that names phenotype.belly.
        void Int(std::string_view m, int32_t& w) { w = InRange(w, 0, MAX_BLEND_WEIGHT, "phenotype." + std::string(m)); }
    } clamp;
    // The clamping works on a copy, so the section keeps the values it was given.
    auto weights = phenotype;
    PhenotypeFields(clamp, weights);
    d->phenotype.SetValues(weights);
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
    // Family ownership of skins is separate from the player's, so it needs its own reset; it too
    // starts with the first skin.
    for (size_t i = 0; i < d->skins.size(); ++i) d->skins[i].babyBought = i == 0;
    d->phenotype.SetValues(CustomizationData::Phenotype());
    d->magicCurrentIndex = 0;
    d->skinCurrentIndex = 0;
    d->hatCurrentIndex = 0;
    d->spotCurrentIndex = 0;
    d->antlersCurrentIndex = 0;
}




} // namespace Fernwick::Data
