/*
 * Each frame compares the targets, the character and the shown numbers with what was last seen,
 * and acts only on a change: a knockdown is counted and gets a popup, a death starts the respawn
 * routine, a new number rewrites the texts. Show remembers the values it wrote, which is what
 * Update checks against. Both ways out, the Cancel button and the menu button, end in
 * LeaveForMenu.
 */
#include "game/core/TrainingMeadow.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Character.h"
#include "game/core/CharacterStats.h"
#include "game/core/ChracterAnimator.h"
#include "game/core/PlayerInput.h"
#include "game/home/SceneLoader.h"
#include "game/ui/LocalizationService.h"
#include "game/utils/TimeDestroyer.h"

namespace Fernwick::Game {

void TrainingMeadow::Start() {
    // One flag per target, indexed alike in Update, so targets must not grow after Start.
    down_.assign(targets.size(), false);
    if (character) {
        start_ = character->transform().position();
        startRotation_ = character->transform().rotation();
    }
    if (menuButton) {
        // Remembers which button got the listener, so OnDestroy removes it from that one even if
        // menuButton has changed since, and skips a button that is already gone.
        wiredMenu_ = menuButton;
        menuButton->onClick.AddListener(this, &TrainingMeadow::LeaveForMenu);
    }
    Show();
}

void TrainingMeadow::OnDestroy() {
    if (auto* b = wiredMenu_.Get()) b->onClick.RemoveListener(this, &TrainingMeadow::LeaveForMenu);
}

void TrainingMeadow::Update() {
    if (engine::Input::GetButtonDown("Cancel")) {
        LeaveForMenu();
        return;
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        const bool dead = targets[i] && targets[i]->IsDead();
        if (dead && !down_[i]) {
            ++knockdowns_;
            ShowKnockdown(targets[i]->Position().position());
        }
        // Follows the target both ways: one that stands up and falls again counts again, while one
        // that stays down counts once. An empty slot reads as not dead.
        down_[i] = dead;
    }
    if (character && character->IsDead() && !respawning_) StartRoutine(Respawn());
    // The texts change only with the count or the health: not rebuilt every frame.
    const int health = character && character->stats ? int(std::ceil(std::max(0.0f, character->stats->Health()))) : 0;
    if (knockdowns_ != shownKnockdowns_ || health != shownHealth_) Show();
}

// A "+1" that rises over the fallen log and goes away by itself.
void TrainingMeadow::ShowKnockdown(const engine::Vec3& at) {
    engine::Engine& eng = engine::Engine::Current();
    engine::Engine::BuildScope scope(eng);
    engine::GameObject* popup = eng.CreateGameObject("KnockdownPopup");
    popup->transform().SetPosition(at + engine::Vec3(0, 2.0f, 0));
    auto* text = popup->AddComponent<engine::TextMesh>();
    text->text = "+1";
    text->color = {1, 0.9f, 0.4f, 1};
    text->fontSize = 60;
    popup->AddComponent<Utils::TimeDestroyer>()->destroyTime = POPUP_SECONDS;
}

void TrainingMeadow::Show() {
    using Localization::LocalizationService;
    shownKnockdowns_ = knockdowns_;
    // Rounded up, so 0.4 health shows as 1 and only an empty bar shows 0. Update must round the
    // same way, or the two values would differ and the texts would be rebuilt every frame.
    shownHealth_ = character && character->stats ? int(std::ceil(std::max(0.0f, character->stats->Health()))) : 0;
    if (counterText) counterText->text = LocalizationService::GetTextByKey("meadowKnockdowns") + ": " + std::to_string(knockdowns_);
    if (healthText && character && character->stats)
        healthText->text = LocalizationService::GetTextByKey("meadowHealth") + ": " + std::to_string(shownHealth_);
}

engine::Routine TrainingMeadow::Respawn() {
    // Stops Update from starting another respawn on every frame of the wait, while the character
    // is still dead.
    respawning_ = true;
    auto* input = character->GetComponent<PlayerInput>();
    // The input goes off before the axes are zeroed, so it cannot write a held stick back during
    // the wait.
    if (input) input->SetEnabled(false);
    character->SetHorizontal(0);
    character->SetVertical(0);
    if (character->animator) character->animator->SetState(ChracterAnimator::State::Death);
    co_await engine::WaitForSeconds(RESPAWN_SECONDS);
    character->transform().SetPositionAndRotation(start_, startRotation_);
    if (character->rb) character->rb->SetVelocity({0, 0, 0});
    if (character->stats) character->stats->SetHealth(character->stats->MaxHealth());
    if (character->animator) {
        if (character->animator->animator) character->animator->animator->SetBool("Death", false);
        character->animator->SetState(ChracterAnimator::State::Idle);
    }
    if (input) input->SetEnabled(true);
    // Cleared last, once the health is refilled, so Update does not take the old death for a new
    // one.
    respawning_ = false;
}

void TrainingMeadow::LeaveForMenu() {
    // Never reset, so pressing Cancel or the button again while the scene loads does not start a
    // second load.
    if (leaving_) return;
    leaving_ = true;
    if (loader) loader->Load(menuScene);
    else engine::Engine::Current().LoadSceneAsync(menuScene);
}

} // namespace Fernwick::Game
