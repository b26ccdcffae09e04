/*
 * Reacts to the character's LevelChanged event, which Start subscribes to. OnLevelChanged lights
 * the badge, saves, shows and fills the window, pauses the game and starts a timed routine. That
 * routine sets canClose, which Close requires before it hides the window. Opening and closing both
 * check whether winmenu is visible, because the level-end screen may be up at the same time.
 */
#include "game/ui/LevelUpMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/core/GameStateFinish.h"
#include "game/core/GameTimeController.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/ui/LocalizationService.h"
#include "game/ui/SoundController.h"

namespace Fernwick::Game {

void LevelUpMenu::Start() {
    auto* root = Data::GameData::Instance();
    character = root && root->skillData ? root->skillData->GetPlayerStats() : nullptr;
    if (character) onLevel_ = character->LevelChanged.Subscribe([this](int level) { OnLevelChanged(level); });
    else engine::Log::Warning("Level-up menu: no player skill record; new levels are not shown");
    if (close) close->onClick.AddListener([this] { Close(); });
}

// The handler captures this, so the subscription has to end with the component.
void LevelUpMenu::OnDestroy() { onLevel_.Reset(); }

// activeSelf reads the window's own flag, so a hidden parent does not change the answer.
bool LevelUpMenu::Showing() const { return lvlUpMenu && lvlUpMenu->activeSelf(); }

void LevelUpMenu::OnLevelChanged(int level) {
    if (levelUpMark) levelUpMark->SetActive(true);
    auto* root = Data::GameData::Instance();
    if (root && root->saveData) root->saveData->Save();
    // The level-end screen has played its sound and asked for its ad already.
    if (!(winmenu && winmenu->activeInHierarchy())) {
        if (auto* sound = Sound::SoundController::Instance()) sound->Play(GameStateFinish::WIN_SOUND, 1, 1);
        StartRoutine(InterstitialLater());
    }
    // canClose is still true from the previous closing; unless it is cleared here, a click could
    // close the new window at once.
    canClose = false;
    if (lvlUpMenu) lvlUpMenu->SetActive(true);
    if (gameTime) gameTime->Pause();
    GameStateFinish::AnimateStars(star1, star2, star3, closeRectTr ? &closeRectTr->transform() : nullptr);
    const std::string name = character ? character->Name() : std::string();
    if (levelUpMessage)
        levelUpMessage->text = name + " " + Localization::LocalizationService::GetTextByKey(LEVEL_TEXT_KEY) + " " +
                               std::to_string(level);
    if (nextLevelTextValue && character) nextLevelTextValue->text = std::to_string(character->NeedXpForLevelUp());
    // A level reached while the window shows starts its second anew.
    StopRoutine(allowClose_);
    allowClose_ = StartRoutine(AllowCloseLater());
}

void LevelUpMenu::Close() {
    if (!canClose) return;
    if (lvlUpMenu) lvlUpMenu->SetActive(false);
    // The level-end screen below keeps the game paused until its own button.
    if (gameTime && !(winmenu && winmenu->activeInHierarchy())) gameTime->Resume();
}

engine::Routine LevelUpMenu::AllowCloseLater() {
    // Real time, because the window has paused the game and this wait must still run out.
    co_await engine::WaitForSecondsRealtime(CLOSE_DELAY);
    canClose = true;
}

engine::Routine LevelUpMenu::InterstitialLater() {
    // Closing the window does not stop this wait, and GameState::instance is read only after it,
    // when the instance may have changed or gone.
    co_await engine::WaitForSecondsRealtime(GameStateFinish::INTERSTITIAL_DELAY);
    if (auto* hub = GameState::instance) hub->ShowInterstitialMobileAd();
}

} // namespace Fernwick::Game
