/*
 * Dresses a pooled text object for one use and starts its animation. Whatever an earlier run may
 * have left behind, such as scale and alpha, is set again before Play.
 */
#include "game/minigames/cubeup/CombatTextManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/minigames/cubeup/BoardView.h"
#include "game/minigames/cubeup/CombatText.h"
#include "game/minigames/cubeup/ObjectPooling.h"

namespace Fernwick::Data::Levels::CubeUp {

void CombatTextManager::CreateText(const engine::Vec3& position, const std::string& textValue,
                                   const engine::Color& colorVal, bool crit) {
    engine::GameObject* go = pool ? pool->GetText() : nullptr;
    if (!go) return;
    auto* label = go->GetComponent<engine::Text>();
    auto* floating = go->GetComponent<CombatText>();
    if (!label || !floating) return;
    // Starts 40 canvas units above the point, which is 0.4 m on the board.
    if (view) engine::RectTransform::Of(*go).SetAnchoredPosition(view->ToCanvas(position) + engine::Vec2{0, 40});
    go->transform().SetLocalScale(1);
    label->text = textValue;
    // The alpha of colorVal is ignored: CombatText fades from the label's own alpha, which a
    // finished run leaves near 0.
    label->SetColor({colorVal.r, colorVal.g, colorVal.b, 1});
    floating->speed = speed;
    floating->fadeTime = fadeTime;
    floating->direction = direction;
    floating->crit = crit;
    // CombatText switches its object off when done, so it has to be on again before Play.
    go->SetActive(true);
    floating->Play();
}

} // namespace Fernwick::Data::Levels::CubeUp
