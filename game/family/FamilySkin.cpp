/*
 * Shows one skin in a member's skin menu and lets the player choose or buy it. Setup puts the
 * entry in one of three states: worn (a tick and no handler), owned (a press runs Choose), or not
 * owned (a price and a press that runs Buy). Both actions write the skin number into the member's
 * record and then have the menu update the body, save and rebuild its entries, which ends this
 * one.
 */
#include "game/family/FamilySkin.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/customization/Skin.h"
#include "game/data/GameData.h"
#include "game/family/FamilyChangeSkinMenu.h"

namespace Fernwick::Family {

void FamilySkin::Setup(int skinNum, Skills::SkillData::CharacterPtr member, FamilyChangeSkinMenu* menu,
                       Menu::Customization::Skin* thisSkin, const Menu::Customization::Skin* currentSkin) {
    thisSkinNum = skinNum;
    character = std::move(member);
    familyChangeSkinMenu = menu;
    skin = thisSkin;
    if (!skin || !character) return;
    if (avatar)
        avatar->sprite = character->gender == Skills::SkillData::Gender::Female ? skin->skinSpriteFemale : skin->skinSpriteMale;
    if (tick) tick->gameObject().SetActive(false);
    // Old handlers are dropped first, so that setting up an entry again never leaves two on a
    // button.
    if (currentSkinBtn) currentSkinBtn->onClick.RemoveAllListeners();
    if (buySkinBtn) buySkinBtn->onClick.RemoveAllListeners();
    if (skin->babyBought) {
        if (buySkinBtn) buySkinBtn->gameObject().SetActive(false);
        if (priceText) priceText->gameObject().SetActive(false);
        if (skin == currentSkin) {
            if (tick) tick->gameObject().SetActive(true);
        } else if (currentSkinBtn) {
            currentSkinBtn->onClick.AddListener([this] { Choose(); });
        }
        return;
    }
    if (priceText) priceText->text = std::to_string(skin->price);
    auto* root = Data::GameData::Instance();
    if (buySkinBtn) {
        // A balance equal to the price is enough: 50 coins buy a skin that costs 50.
        buySkinBtn->interactable = root && root->moneyData && root->moneyData->Money() >= skin->price;
        buySkinBtn->onClick.AddListener([this] { Buy(); });
    }
}

void FamilySkin::Choose() {
    if (!skin || !character || !familyChangeSkinMenu || !skin->babyBought) return;
    if (tick) tick->gameObject().SetActive(true);
    character->avatarNum = thisSkinNum;
    // Kept before the menu is rebuilt: the rebuild destroys this entry.
    FamilyChangeSkinMenu* menu = familyChangeSkinMenu;
    auto member = character;
    menu->ChangedSkin(member);
    menu->Save();
    menu->OpenFor(member);
}

void FamilySkin::Buy() {
    if (!skin || !character || !familyChangeSkinMenu) return;
    auto* root = Data::GameData::Instance();
    Data::MoneyData* money = root ? root->moneyData.get() : nullptr;
    // Ownership and balance are checked again at the press, so a second press cannot charge twice.
    // When the check fails nothing is paid, but the menu is still rebuilt.
    if (money && !skin->babyBought && money->Money() >= skin->price) {
        money->SetMoney(money->Money() - skin->price);
        skin->babyBought = true;
        if (buySkinBtn) buySkinBtn->gameObject().SetActive(false);
        character->avatarNum = thisSkinNum;
    }
    // Copied for the same reason as in Choose; here the rebuild even comes first, so no field may
    // be read after it.
    FamilyChangeSkinMenu* menu = familyChangeSkinMenu;
    auto member = character;
    menu->OpenFor(member);
    menu->ChangedSkin(member);
    menu->Save();
}

} // namespace Fernwick::Family
