/*
 * Shows the player's values by listening for change events: the money, player and skill records
 * raise them, and each handler reads the current value again and rewrites its own widget.
 * Listeners are added on enable and removed on disable, and Start runs most handlers once so the
 * widgets don't wait for a first change. The countdown is a routine that rewrites its text every
 * second and reports to GameState at zero; the health handler reports the death. BuildHud creates
 * the widgets and hands them to the controller, whose handlers skip a missing one.
 */
#include "game/core/HUDController.h"

#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/core/GameTime.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/ui/UiKit.h"

namespace Fernwick::Game {

// Null while there is no data root, so callers must test the result before using it.
Data::MoneyData* HUDController::Money() {
    auto* root = Data::GameData::Instance();
    return root ? root->moneyData.get() : nullptr;
}

Skills::SkillData::CharacterPtr HUDController::PlayerSkills() {
    // A miss is not kept: each later call looks again, so a record that appears afterwards is
    // still found. The flag only limits the warning to one.
    if (!playerSkill) {
        auto* root = Data::GameData::Instance();
        if (root && root->skillData) playerSkill = root->skillData->GetPlayerStats();
        if (!playerSkill && !reportedNoSkills_) {
            reportedNoSkills_ = true;
            engine::Log::Warning("HUD: no player skill record; the experience bar stays empty");
        }
    }
    return playerSkill;
}

void HUDController::OnEnable() {
    // The assignment inside the condition records which object was subscribed to, because Money()
    // may give another one, or null, by the time of OnDisable.
    if ((subscribedMoney_ = Money())) {
        subscribedMoney_->MoneyChanged.AddListener(this, &HUDController::ChangeCoinsText);
        subscribedMoney_->FoodChanged.AddListener(this, &HUDController::ChangeFoodText);
    }
    if (player) {
        player->HealthChanged.AddListener(this, &HUDController::ChangeHealthBar);
        player->EnergyChanged.AddListener(this, &HUDController::ChangeEnergyBar);
        subscribedPlayer_ = player;
    }
    if ((subscribedSkill_ = PlayerSkills())) subscribedSkill_->XpChanged.AddListener(this, &HUDController::ChangeXpBar);
}

void HUDController::OnDisable() {
    // The data root may already be gone when the scene is torn down at quit.
    if (subscribedMoney_ && Money() == subscribedMoney_) {
        subscribedMoney_->MoneyChanged.RemoveListener(this, &HUDController::ChangeCoinsText);
        subscribedMoney_->FoodChanged.RemoveListener(this, &HUDController::ChangeFoodText);
    }
    subscribedMoney_ = nullptr;
    // The weak reference reads null once the player is destroyed, so this never touches a dead
    // player through the raw pointer.
    if (auto* p = subscribedPlayer_.Get()) {
        p->HealthChanged.RemoveListener(this, &HUDController::ChangeHealthBar);
        p->EnergyChanged.RemoveListener(this, &HUDController::ChangeEnergyBar);
    }
    subscribedPlayer_ = nullptr;
    // The smart pointer kept since OnEnable holds the record, so it needs no check against the
    // data root as the money does.
    if (subscribedSkill_) subscribedSkill_->XpChanged.RemoveListener(this, &HUDController::ChangeXpBar);
    subscribedSkill_.reset();
    // A countdown still running ends here without reporting time up; clearing the handle keeps
    // StopRoutine from being given a stale one later.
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
    if (levelTimerBack) levelTimerBack->SetActive(visible);
}

void HUDController::StartTimer(float time) {
    // The old countdown has to end first, or two routines would write the same text and both would
    // report time up.
    StopRoutine(timerCoroutine);
    timerCoroutine = StartRoutine(LevelTimer(time));
}

void HUDController::StopTimer() {
    StopRoutine(timerCoroutine);
    // A stopped routine never reaches its own hiding step, so the text and strip are hidden here.
    SetTimerTextVisible(false);
}

// Shows the time left, waits a second, subtracts one and repeats until nothing is left. Starting
// from 2.5 it shows 0:02, 0:01, 0:00 and 0:00 again, as the remainder goes 2.5, 1.5, 0.5, -0.5,
// and reports after three waits. GameTime turns the negative remainder into 0:00.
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
    // Leaves the final 0:00 up for one more frame after the report.
    co_await engine::NextFrame();
    SetTimerTextVisible(false);
}

void HUDController::Flash(engine::Text* text, Flashing& flashing) {
    if (!text) return;
    // The rest colour is sampled only when no tween runs on the text. If coins change twice within
    // a flash, the second call would otherwise take a half-green colour as the one to return to.
    if (!flashing.known || !engine::Tween::IsTweening(text)) {
        flashing.rest = text->color();
        flashing.known = true;
    }
    engine::Color rest = flashing.rest;
    // The way back starts when the way to green completes, so a full flash lasts 0.6 s. The text
    // may be destroyed in between, so the callback checks the captured life record before touching
    // the pointer.
    engine::Tween::ColorTo(text, engine::Color::Green(), FLASH_TIME).OnComplete([text, rest, life = text->Life()] {
        if (life->alive) engine::Tween::ColorTo(text, rest, FLASH_TIME);
    });
}

void HUDController::ChangeCoinsText() {
    auto* money = Money();
    if (!money || !coinsText) return;
    coinsText->text = std::to_string(money->Money());
    Flash(coinsText, coinsFlash_);
}

void HUDController::ChangeFoodText() {
    auto* money = Money();
    if (!money || !foodText) return;
    foodText->text = std::to_string(money->Food());
    Flash(foodText, foodFlash_);
}

void HUDController::ChangeXpBar() {
    auto skills = PlayerSkills();
    if (!skills || !xpBottomImageRectTransform) return;
    int need = skills->NeedXpForLevelUp();
    // The cast comes before the division, since integer division would give 0 for any unfinished
    // level: 30 of 120 gives 0.25. A need of zero gives an empty bar.
    float share = need > 0 ? float(skills->CurrentXp()) / float(need) : 0.0f;
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
    if (!(share >= 0)) share = 0;
    if (share > 1) share = 1;
    // The left anchor stays: the bar grows from the left.
    xpBottomImageRectTransform->SetAnchorMax({share, 1});
}

void HUDController::ChangeHealthBar() {
    if (!player) return;
    float health = player->Health();
    // Stays ahead of the image check, so a HUD without a health image still reports the death.
    // Every later health event at or below zero reports it again.
    if (health <= 0 && GameState::instance) GameState::instance->CharDied();
    if (healthImage) healthImage->SetFillAmount(player->maxHealth > 0 ? health / player->maxHealth : 0.0f);
}

void HUDController::ChangeEnergyBar() {
    if (!player || !energyImage) return;
    energyImage->SetFillAmount(player->maxEnergy > 0 ? player->energy / player->maxEnergy : 0.0f);
}

namespace {

using Menu::UiKit;
using Menu::UiRect;

// A caption that says what a HUD value is; it never takes presses.
engine::Text* Caption(engine::Transform& parent, const std::string& name, const std::string& key, const UiRect& rect,
                      engine::TextAnchor alignment) {
    auto* text = UiKit::Localized(UiKit::Label(parent, name, "", rect, 16), key);
    text->alignment = alignment;
    text->raycastTarget = false;
    return text;
}

// Builds a dark backing with a coloured fill and a caption inside it, and returns the fill, as
// that is the part the controller changes. The backing is pinned to the top left corner, with `at`
// as its offset.
engine::Image* Bar(engine::Transform& parent, const std::string& name, const std::string& fillName, engine::Vec2 at,
                   const engine::Color& color, const std::string& captionKey) {
    UiRect rect{{0, 1}, {0, 1}, at, {260, 22}};
    auto* back = UiKit::Image(parent, name, rect, {0, 0, 0, 0.45f});
    back->raycastTarget = false;
    auto* fill = UiKit::Image(back->transform(), fillName, Menu::Stretch(2), color);
    fill->raycastTarget = false;
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    Caption(back->transform(), name + "Caption", captionKey, UiRect{{0, 0}, {1, 1}, {0, 0}, {-12, 0}},
            engine::TextAnchor::MiddleLeft);
    return fill;
}

} // namespace

HUDController* BuildHud(engine::GameObject& canvas, Player* player) {
    engine::Engine::BuildScope scope(canvas.engine());
    auto* root = UiKit::Panel(canvas.transform(), "HUD", Menu::Stretch(), {0, 0, 0, 0});
    // The HUD shows; it must not swallow presses meant for the world and the joystick.
    root->GetComponent<engine::Image>()->raycastTarget = false;
    auto& t = root->transform();
    auto* hud = root->AddComponent<HUDController>();
    hud->player = player;

    // The bars are 22 high and their offsets step by 28, which leaves a gap of 6 between them.
    hud->healthImage = Bar(t, "HealthBar", "HealthFill", {150, -24}, {0.85f, 0.2f, 0.2f, 1}, "hudHealth");
    hud->energyImage = Bar(t, "EnergyBar", "EnergyFill", {150, -52}, {0.95f, 0.8f, 0.2f, 1}, "Energy");
    auto* xpFill = Bar(t, "XpBar", "XpFill", {150, -80}, {0.71f, 0.48f, 1.0f, 1}, "hudXp");
    // The experience bar shows its share through its right anchor, not a fill.
    xpFill->type = engine::ImageType::Simple;
    auto& xpRect = engine::RectTransform::Of(xpFill->gameObject());
    // Both anchors start at the left edge, so the bar is empty until ChangeXpBar moves the right
    // one; a share of 0.25 then covers the left quarter.
    xpRect.SetAnchors({0, 0}, {0, 1});
    // Any leftover size or offset would be added to the anchored area and make the bar show a
    // wrong share.
    xpRect.SetSizeDelta({0, 0});
    xpRect.SetAnchoredPosition({0, 0});
    hud->xpBottomImageRectTransform = &xpRect;

    // The "0" is a placeholder that Start replaces through ChangeCoinsText when there is money
    // data.
    hud->coinsText = UiKit::Label(t, "CoinsText", "0", {{1, 1}, {1, 1}, {-90, -24}, {160, 32}}, 28,
                                  {1, 0.85f, 0.3f, 1});
    hud->foodText = UiKit::Label(t, "FoodText", "0", {{1, 1}, {1, 1}, {-90, -60}, {160, 32}}, 28,
                                 {0.8f, 1, 0.6f, 1});
    Caption(t, "CoinsCaption", "coins", {{1, 1}, {1, 1}, {-270, -24}, {140, 32}}, engine::TextAnchor::MiddleRight);
    for (auto [name, sprite, y] : {std::tuple{"CoinsIcon", "iconCoin", -24.0f}, std::tuple{"FoodIcon", "iconFood", -60.0f}}) {
        // Between the caption and the count.
        UiKit::Icon(t, name, {{1, 1}, {1, 1}, {-183, y}, {28, 28}}, sprite);
    }
    Caption(t, "FoodCaption", "hudFood", {{1, 1}, {1, 1}, {-270, -60}, {140, 32}}, engine::TextAnchor::MiddleRight);
    // The quest's countdown, below the score and the mission line, bright on its own dark strip.
    auto* timerBack = UiKit::Image(t, "LevelTimerBack", {{0.5f, 1}, {0.5f, 1}, {0, -150}, {340, 46}}, {0, 0, 0, 0.6f});
    timerBack->raycastTarget = false;
    hud->levelTimerText = UiKit::Label(t, "LevelTimerText", "", {{0.5f, 1}, {0.5f, 1}, {60, -150}, {160, 44}}, 36,
                                       {1, 0.9f, 0.3f, 1});
    hud->levelTimerText->alignment = engine::TextAnchor::MiddleLeft;
    // A child of the countdown text, so switching that object on or off takes the caption with it.
    Caption(hud->levelTimerText->transform(), "LevelTimerCaption", "hudTimeLeft",
            {{0, 0}, {0, 1}, {-80, 0}, {150, 0}}, engine::TextAnchor::MiddleRight);
    hud->levelTimerBack = &timerBack->gameObject();
    // Only the strip is hidden here; the countdown text is hidden by the controller's Start.
    timerBack->gameObject().SetActive(false);
    return hud;
}

} // namespace Fernwick::Game
