/*
 * Copies the home's tutorial flag and built improvements between the live data and the save
 * section; without live data each operation does nothing.
 */
#include "game/data/HomeSaveData.h"

#include "game/data/GameData.h"

namespace Fernwick::Data {

Home::HomeData* HomeSaveData::Data() const {
    auto* root = GameData::Instance();
    return root ? root->homeData.get() : nullptr;
}

void HomeSaveData::Save() {
    auto* d = Data();
    if (!d) return;
    homeTutorialFinished = d->homeTutorialFinished;
    // Emptied first, or each save would append to the last.
    boughtImprovements.clear();
    for (const auto& i : d->improvements) boughtImprovements.push_back(i.bought);
}

void HomeSaveData::Load() {
    auto* d = Data();
    if (!d) return;
    d->homeTutorialFinished = homeTutorialFinished;
    // Flags are matched to improvements by list position.
    ApplyStored(d->improvements, boughtImprovements, [](auto& i, bool b) { i.bought = b; });
}

void HomeSaveData::LoadDefault() {
    auto* d = Data();
    if (!d) return;
    d->homeTutorialFinished = false;
    for (auto& i : d->improvements) i.bought = false;
}




} // namespace Fernwick::Data
