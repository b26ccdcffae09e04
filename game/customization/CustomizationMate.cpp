/*
 * Dresses another deer by two routes. OnEnable works from the player's sex alone and also sets the
 * size, while Setup takes a character record and also applies its skin. Both go through ShowSex,
 * which holds the one rule for antlers and map icon.
 */
#include "game/customization/CustomizationMate.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/data/GameData.h"

namespace Fernwick::Menu::Customization {

using Gender = Skills::SkillData::Gender;

void CustomizationMate::ShowSex(Gender gender) {
    if (antlersObj) antlersObj->SetActive(gender == Gender::Male);
    if (mapSprite) mapSprite->sprite = gender == Gender::Male ? maleMapSprite : femaleMapSprite;
}

void CustomizationMate::OnEnable() {
    auto* root = Data::GameData::Instance();
    if (!root || !root->skillData || !root->skillData->HasNoCosort()) return;
    auto player = root->skillData->GetPlayerStats();
    if (!player) return;
    // A female player gives a male mate; any other value gives a female one.
    Gender mate = player->gender == Gender::Female ? Gender::Male : Gender::Female;
    ShowSex(mate);
    transform().SetLocalScale(engine::Vec3(mate == Gender::Male ? maleMaxScale : femaleMaxScale));
}

void CustomizationMate::Setup(const Skills::SkillData::CharacterPtr& charact) {
    character = charact;
    // A null record clears character but leaves the looks as they were.
    if (!charact) return;
    auto* root = Data::GameData::Instance();
    const CustomizationData* data = root ? root->customiztionData.get() : nullptr;
    std::shared_ptr<engine::Texture2D> skin;
    // An avatarNum below 0 or past the last skin leaves skin null, so body texture and antler
    // colour stay unchanged. With 5 skins, 0 to 4 are accepted.
    if (data && charact->avatarNum >= 0 && size_t(charact->avatarNum) < data->skins.size())
        skin = data->skins[size_t(charact->avatarNum)].playerSkin;
    if (charRenderer && skin)
        if (engine::Material* m = charRenderer->material()) m->SetMainTexture(skin);
    ShowSex(charact->gender);
    // A male's antlers take the colour of its skin.
    if (charact->gender == Gender::Male && antlersObj && skin)
        if (auto* r = antlersObj->GetComponentInChildren<engine::MeshRenderer>(true))
            if (engine::Material* m = r->material()) m->SetColor("_Color", skin->GetPixel(32, 0));
}

} // namespace Fernwick::Menu::Customization
