/*
 * Fills one row with a character's values and connects its controls. Setup copies the name,
 * points, level and experience into the widgets once, and nothing here polls for later changes: a
 * press goes to the FamilyInfoController, which acts on the record and builds new rows when the
 * shown values change. Renaming leaves the rows standing, so OnNameEdited refreshes the name
 * itself. Widgets left null are skipped.
 */
#include "game/family/FamilyElement.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/family/FamilyController.h"
#include "game/family/FamilyInfoController.h"

namespace Fernwick::Family {

using Skills::SkillData;

namespace {

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

// Off (and without a handler) unless `on`; a row is built once, so one handler is enough.
void Wire(engine::Button* button, bool on, std::function<void()> handler) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->interactable = on;
    if (on) button->onClick.AddListener(std::move(handler));
}

} // namespace

void FamilyElement::Setup(FamilyInfoController* owner, SkillData::CharacterPtr record) {
    controller = owner;
    character = std::move(record);
    if (!controller || !character) return;
    // The button handlers capture these two locals instead of `this`, because a press such as
    // feeding rebuilds the rows and destroys this one while its handler is still running.
    const SkillData::CharacterPtr c = character;
    FamilyInfoController* screen = controller;

    // Name.
    if (nameInput) {
        nameInput->SetTextWithoutNotify(c->Name());
        nameInput->onEndEdit.RemoveAllListeners();
        nameInput->onEndEdit.AddListener([this](const std::string& text) { OnNameEdited(text); });
    }
    SetText(nameText, c->Name());
    // Portrait and sex.
    if (avatar) avatar->texture = screen->Portrait(c);
    if (maleGameObject) maleGameObject->SetActive(c->gender == SkillData::Gender::Male);
    if (femaleGameObject) femaleGameObject->SetActive(c->gender == SkillData::Gender::Female);
    // Skills.
    SetText(availableSkillPtsText, std::to_string(c->SkillPointsAvailable()));
    SetText(attackSkillPtsText, std::to_string(c->AttackSkillPoints()));
    SetText(energySkillPtsText, std::to_string(c->EnergySkillPoints()));
    SetText(lifeSkillPtsText, std::to_string(c->LifeSkillPoints()));
    // All three add buttons share this test, made while the row is built; AddSkillPoint rebuilds
    // the rows, so the buttons go off once no point is left.
    const bool points = c->SkillPointsAvailable() > 0;
    Wire(addEnergySkillBtn, points, [screen, c] { screen->AddSkillPoint(c, SkillData::Skill::Energy); });
    Wire(addLifeSkillBtn, points, [screen, c] { screen->AddSkillPoint(c, SkillData::Skill::Life); });
    Wire(addAttackSkillBtn, points, [screen, c] { screen->AddSkillPoint(c, SkillData::Skill::Attack); });
    // Experience and food.
    SetText(currentLevelText, std::to_string(c->Level()));
    SetText(xpToGetNextLvlText, std::to_string(c->CurrentXp()) + "/" + std::to_string(c->NeedXpForLevelUp()));
    auto* root = Data::GameData::Instance();
    const bool food = root && root->moneyData && root->moneyData->Food() > 0;
    Wire(feedBtn, food, [screen, c] { screen->Feed(c); });
    // Babies, on the mate's row only.
    if (makeBabyBtn) {
        bool show = false;
        if (c->charType == SkillData::CharType::Consort && screen->data) {
            const int babies = int(screen->data->GetCharsOfType(SkillData::CharType::Baby).size());
            const SkillData::CharacterPtr player = screen->data->GetPlayerStats();
            const int level = player ? player->Level() : 1;
            const auto permission = FamilyController::CanMakeBaby(babies, level);
            show = !permission.hideButton;
            // The button stays pressable when a baby is refused, since the press is what shows the
            // reason. The captured counts date from the building of the row, and the rebuild after
            // MakeBaby renews them.
            Wire(makeBabyBtn, true, [screen, permission, babies, level] {
                if (permission.allowed) {
                    screen->MakeBaby();
                    screen->FillContainerWithData();
                } else {
                    screen->ErrorMakingBaby(babies, level);
                }
            });
        }
        makeBabyBtn->gameObject().SetActive(show);
    }
    // Skins, for the family but not the player (the customization menu dresses the deer).
    if (changeSkinBtn) {
        const bool member = c->charType != SkillData::CharType::Player;
        changeSkinBtn->gameObject().SetActive(member);
        Wire(changeSkinBtn, member, [screen, c] { screen->ChangeSkinFor(c); });
    }
    // A new level changes several values of the row, so the whole list is built again; the handler
    // holds the screen, not the row.
    levelChanged_ = c->LevelChanged.Subscribe([screen](int) { screen->FillContainerWithData(); });
}

void FamilyElement::OnNameEdited(const std::string& text) {
    if (!controller || !character) return;
    // Rename gives an empty text on success. Both outcomes write the record's name back into the
    // field: the trimmed new name, or the old one when the typed name was refused.
    if (controller->Rename(character, text).empty()) {
        SetText(nameText, character->Name());
        if (nameInput) nameInput->SetTextWithoutNotify(character->Name());
    } else if (nameInput) {
        nameInput->SetTextWithoutNotify(character->Name());
    }
}

// Ends the subscription when the row is switched off, so a row waiting to be destroyed starts no
// more rebuilds.
void FamilyElement::OnDisable() { levelChanged_.Reset(); }

} // namespace Fernwick::Family
