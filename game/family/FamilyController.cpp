/*
 * Adds the mate and the babies to the family, names them and saves. A Consort reports itself
 * through ActivateButtonMakeFamily; pressing the button runs MakeFamily, which adds a record
 * through AddConsort and then converts the remembered candidate. MakeBaby adds its record and asks
 * the family spawner for the body. The records live in the shared skill data, which FindName also
 * searches for names in use, so both paths call TakeData before touching it.
 */
#include "game/family/FamilyController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nrbf/Json.h"
#include "engine/ui/Button.h"
#include "game/core/GameState.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/family/Consort.h"
#include "game/family/FamilySpawner.h"
#include "game/ui/GUITextFadeOut.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Family {

using Skills::SkillData;
using CharacterPtr = SkillData::CharacterPtr;

namespace {
// Random draws before the names are tried in order: a family holds six records, so a free
// name is found long before this unless the tables give many keys the same text.
constexpr int kRandomNameTries = 200;
} // namespace

// The number of babies already born picks the row for the next one. With 2 babies the level must
// be 10: at level 9 the answer is the "familyMustBeAtLvl10" refusal with the player's name, at 10
// it is allowed. A full family gets a refusal text, and a count beyond the maximum hides the
// button.
FamilyController::BabyPermission FamilyController::CanMakeBaby(int babies, int playerLevel) {
    struct Step {
        int level;
        const char* key;
    };
    // Raising MAX_BABIES needs new rows here: an absent row would be zero-filled, giving level 0
    // and a null key.
    static constexpr Step steps[MAX_BABIES] = {
        {3, "familyMustBeAtLvl3"}, {6, "familyMustBeAtLvl6"}, {10, "familyMustBeAtLvl10"}, {20, "familyMustBeAtLvl20"}};
    BabyPermission p;
    if (babies < 0) babies = 0;
    if (babies > MAX_BABIES) {
        p.hideButton = true;
        return p;
    }
    if (babies == MAX_BABIES) {
        p.refusalKey = "familyCantHaveChildrenNow";
        return p;
    }
    const Step& s = steps[babies];
    if (playerLevel >= s.level) {
        p.allowed = true;
        return p;
    }
    p.refusalKey = s.key;
    p.withPlayerName = true;
    return p;
}

FamilyController::FamilyController() {
    for (int i = 0; i < NAME_KEYS; ++i) {
        femaleNames[size_t(i)] = "female" + std::to_string(i + 1);
        maleNames[size_t(i)] = "male" + std::to_string(i + 1);
    }
}

void FamilyController::Awake() { TakeData(); }

void FamilyController::Start() {
    TakeData();
    if (makeFamily) {
        makeFamily->onClick.AddListener([this] { MakeFamily(); });
        makeFamily->gameObject().SetActive(false);
    }
}

// Can be called repeatedly and fetches just what is still absent. True promises the skill data
// alone; the save coordinator may still be null, which SaveGame handles.
bool FamilyController::TakeData() {
    if (skillData && saveData) return true;
    auto* root = Data::GameData::Instance();
    if (!root) return false;
    if (!skillData) skillData = root->skillData.get();
    if (!saveData) saveData = root->saveData;
    return skillData != nullptr;
}

void FamilyController::SaveGame() {
    if (saveData) saveData->Save();
    else engine::Log::Error("Family: no save coordinator; the family is saved at quit");
}

// A null consort leaves the last candidate remembered. MakeFamily depends on this, because
// AddConsort hides the button with null before the candidate is looked up.
void FamilyController::ActivateButtonMakeFamily(bool v, Consort* consort) {
    if (consort) probableConsort = consort;
    if (makeFamily) makeFamily->gameObject().SetActive(v);
}

CharacterPtr FamilyController::AddConsort() {
    ActivateButtonMakeFamily(false, nullptr);
    if (!TakeData()) {
        engine::Log::Error("Family: no skill data; no mate can be taken");
        return nullptr;
    }
    // A family has one mate at most; the null return makes MakeFamily skip the message and the
    // conversion.
    if (!skillData->HasNoCosort()) return nullptr;
    auto player = skillData->GetPlayerStats();
    const auto playerGender = player ? player->gender : SkillData::Gender::Male;
    // The mate gets the opposite gender; if there is no player record, the player counts as male
    // and the mate is female.
    const auto gender = playerGender == SkillData::Gender::Male ? SkillData::Gender::Female : SkillData::Gender::Male;
    auto record = std::make_shared<SkillData::CharacterSkills>(FindName(gender), SkillData::CharType::Consort, gender);
    skillData->characters.Add(record);
    SaveGame();
    return record;
}

void FamilyController::MakeFamily() {
    if (CharacterPtr mate = AddConsort()) {
        if (message) message->WriteRealtime(Localization::LocalizationService::GetTextByKey(SUCCESS_MESSAGE));
        // If the candidate has gone in the meantime, the new record stays in the family without a
        // body being converted here.
        if (auto* candidate = probableConsort.Get()) candidate->MakeFamilyConsort(mate);
        if (auto& trace = Game::GameState::trace) trace("FamilyMade", engine::nrbf::JsonQuote(mate->Name()));
    }
    SaveGame();
}

CharacterPtr FamilyController::MakeBaby() {
    if (!TakeData()) {
        engine::Log::Error("Family: no skill data; no baby can be made");
        return nullptr;
    }
    // The rule is the caller's to apply; these two would break the family itself.
    if (skillData->HasNoCosort()) {
        engine::Log::Warning("Family: no mate yet; no baby is made");
        return nullptr;
    }
    if (int(skillData->GetCharsOfType(SkillData::CharType::Baby).size()) >= MAX_BABIES) {
        engine::Log::Warning("Family: the family has " + std::to_string(MAX_BABIES) + " babies; no more are made");
        return nullptr;
    }
    const auto gender = engine::Random::value() <= 0.5f ? SkillData::Gender::Female : SkillData::Gender::Male;
    auto record = std::make_shared<SkillData::CharacterSkills>(FindName(gender), SkillData::CharType::Baby, gender);
    skillData->characters.Add(record);
    // Saved before the body is spawned, so the baby's record does not depend on the spawner being
    // present or succeeding.
    SaveGame();
    if (familySpawner) familySpawner->SpawnBaby(record);
    else engine::Log::Warning("Family: no family spawner; the new baby appears at the next scene start");
    SaveGame();
    return record;
}

// Searches in three stages: random draws, then the keys in order, then a numbered name. Names are
// compared across the whole family, whatever the gender or type. Without skill data no name counts
// as taken.
std::string FamilyController::FindName(SkillData::Gender gender) const {
    const auto& keys = gender == SkillData::Gender::Female ? femaleNames : maleNames;
    auto taken = [this](const std::string& name) {
        if (!skillData) return false;
        return std::any_of(skillData->characters.begin(), skillData->characters.end(),
                           [&](const CharacterPtr& c) { return c && c->Name() == name; });
    };
    auto text = [](const std::string& key) { return Localization::LocalizationService::GetTextByKey(key); };
    for (int i = 0; i < kRandomNameTries; ++i) {
        std::string name = text(keys[size_t(engine::Random::Range(0, NAME_KEYS))]);
        if (!name.empty() && !taken(name)) return name;
    }
    // Random draws can keep missing the one free name; this pass tries every key once, so a free
    // text in the list is found.
    for (const auto& key : keys)
        if (std::string name = text(key); !name.empty() && !taken(name)) return name;
    // The tables give too few distinct texts: number the first name until it is free.
    const std::string base = text(keys[0]).empty() ? keys[0] : text(keys[0]);
    engine::Log::Warning("Family: the name texts of the localization table are not distinct; numbering " + base);
    // Ends because the family holds finitely many names: if "Luna" and "Luna 2" are taken, the
    // result is "Luna 3". When the first key has no text, the key itself is numbered, as in
    // "female1 2".
    for (int n = 2;; ++n)
        if (std::string name = base + " " + std::to_string(n); !taken(name)) return name;
}

} // namespace Fernwick::Family
