/*
 * Fills the skin menu for one family member. OpenFor throws away the previous entries and builds
 * one per skin, giving each the shared member record and a pointer to this menu, whose ChangedSkin
 * and Save pass the call on to the info panel and the save coordinator.
 */
#include "game/family/FamilyChangeSkinMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/family/FamilyInfoController.h"
#include "game/family/FamilySkin.h"

namespace Fernwick::Family {

void FamilyChangeSkinMenu::OpenFor(Skills::SkillData::CharacterPtr member) {
    if (!familyGameobject || !familyGameobject->activeInHierarchy() || !container || !member) return;
    character = std::move(member);
    // The references are weak, so an entry destroyed elsewhere comes back null and is skipped.
    for (auto& ref : familyElements)
        if (FamilySkin* entry = ref.Get()) {
            entry->gameObject().SetActive(false);
            engine::Destroy(&entry->gameObject());
        }
    familyElements.clear();
    auto* root = Data::GameData::Instance();
    auto* looks = root ? root->customiztionData.get() : nullptr;
    if (!looks || looks->skins.empty()) return;
    auto& skins = looks->skins;
    if (character->avatarNum < 0 || size_t(character->avatarNum) >= skins.size()) {
        engine::Log::Warning("Family: " + character->Name() + " wears skin " + std::to_string(character->avatarNum) +
                             ", which the list does not have; showing skin 0");
        // Corrects the member's record itself, not just the display, and keeps the index into
        // skins below in range: with 5 skins, both -1 and 5 become 0.
        character->avatarNum = 0;
    }
    for (size_t i = 0; i < skins.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(familySkinElementPrefab, container);
        if (!go) return;
        auto* entry = go->GetComponent<FamilySkin>();
        if (!entry) {
            engine::Log::Error("Family: template \"" + familySkinElementPrefab + "\" has no FamilySkin");
            engine::Destroy(go);
            return;
        }
        familyElements.emplace_back(entry);
        // These are addresses inside the skins vector; resizing it would invalidate them for an
        // entry that keeps them.
        entry->Setup(int(i), character, this, &skins[i], &skins[size_t(character->avatarNum)]);
    }
}

void FamilyChangeSkinMenu::ChangedSkin(const Skills::SkillData::CharacterPtr& member) {
    if (info) info->ChangedSkin(member);
}

void FamilyChangeSkinMenu::Save() {
    if (auto* root = Data::GameData::Instance(); root && root->saveData) root->saveData->Save();
}

} // namespace Fernwick::Family
