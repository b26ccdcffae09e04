/*
 * Gives a spawned icon its picture, place and tap handler, then grows it and starts the timer that
 * ends its life. A tap and the timer both end in the controller's DisposeOf, which takes the icon
 * off the field.
 */
#include "game/minigames/tapicon/IconObject.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Fernwick::Data::Levels::MiniGames {

void IconObject::Setup(float x, float y, MiniGameTapIcon* game, const MiniGameTapIcon::IconSettings& settings) {
    gameController = game;
    isTarget_ = settings.isTarget;
    if (icon) {
        icon->overrideSprite = settings.sprite;
        icon->SetColor(settings.color);
    }
    if (rectTransform) rectTransform->SetAnchoredPosition({x, y});
    // Starts from nothing, so the scale tween begun after Setup has something to grow from.
    transform().SetLocalScale(0.0f);
    if (button)
        button->onClick.AddListener([this] {
            if (!gameController) return;
            if (isTarget_) gameController->ReactCorrectTarget(this);
            else gameController->ReactWrongTarget(this);
        });
}

void IconObject::Initialize(float x, float y, MiniGameTapIcon* game, const MiniGameTapIcon::IconSettings& settings) {
    Setup(x, y, game, settings);
    engine::Tween::Scale(transform(), 1.0f, GROW_SECONDS);
    StartRoutine(Life(settings.timeToLive));
}

// Waits out the life, then asks for removal; DisposeOf ignores an icon it no longer lists.
engine::Routine IconObject::Life(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (gameController) gameController->DisposeOf(this);
}

} // namespace Fernwick::Data::Levels::MiniGames
