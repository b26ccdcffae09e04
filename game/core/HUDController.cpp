#include "game/core/HUDController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/core/GameTime.h"
#include "game/core/Player.h"

namespace Fernwick::Game {

void HUDController::OnEnable() {
    if (player) {
        player->HealthChanged.AddListener(this, &HUDController::ChangeHealthBar);
        player->EnergyChanged.AddListener(this, &HUDController::ChangeEnergyBar);
    }
}

void HUDController::OnDisable() {
    if (player) {
        player->HealthChanged.RemoveListener(this, &HUDController::ChangeHealthBar);
        player->EnergyChanged.RemoveListener(this, &HUDController::ChangeEnergyBar);
    }
    StopAllRoutines();
    timerCoroutine = {};
}

void HUDController::Start() {
    ChangeCoinsText();
    ChangeFoodText();
    ChangeHealthBar();
    SetTimerTextVisible(false);
    ChangeXpBar();
}

void HUDController::SetTimerTextVisible(bool visible) {
    if (levelTimerText) levelTimerText->gameObject().SetActive(visible);
}

void HUDController::StartTimer(float time) {
    StopRoutine(timerCoroutine);
    timerCoroutine = StartRoutine(LevelTimer(time));
}

void HUDController::StopTimer() {
    StopRoutine(timerCoroutine);
    SetTimerTextVisible(false);
}

engine::Routine HUDController::LevelTimer(float remaining) {
    co_await engine::NextFrame();
    SetTimerTextVisible(true);
    for (;;) {
        if (levelTimerText) levelTimerText->text = GameTime(remaining).ToString();
        if (remaining > 0) {
            co_await engine::WaitForSeconds(1.0f);
            remaining -= 1;
            continue;
        }
        break;
    }
    if (GameState::instance) GameState::instance->TimeIsUp();
    co_await engine::NextFrame();
    SetTimerTextVisible(false);
}

void HUDController::Flash(engine::Text* text) {
    if (!text) return;
    engine::Color before = text->color();
    engine::Tween::ColorTo(text, engine::Color::Green(), 0.3f).OnComplete([text, before, life = text->Life()] {
        if (life->alive) engine::Tween::ColorTo(text, before, 0.3f);
    });
}

void HUDController::ChangeCoinsText() {}
void HUDController::ChangeFoodText() {}
void HUDController::ChangeXpBar() {}

void HUDController::ChangeHealthBar() {
    if (!player) return;
    float health = player->Health();
    if (health <= 0 && GameState::instance) GameState::instance->CharDied();
    if (healthImage) healthImage->SetFillAmount(player->maxHealth > 0 ? health / player->maxHealth : 0.0f);
}

void HUDController::ChangeEnergyBar() {
    if (!player || !energyImage) return;
    energyImage->SetFillAmount(player->maxEnergy > 0 ? player->energy / player->maxEnergy : 0.0f);
}

} // namespace Fernwick::Game
