/*
 * Runs the home's shared buy panel, its purchases and the one-time tutorial. A spot calls
 * ShowImprovement when the deer steps in; that fills the panel and ties the button to Buy for that
 * spot, and HideImprovement closes it again. Buy and CloseTutor change the data held by GameData
 * and then save it. UI references are checked before use, so a scene may leave some unset.
 */
#include "game/home/ImprovementController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/home/ImprovementObject.h"
#include "game/skills/PlayerUpgrades.h"
#include "game/ui/GUITextFadeOut.h"
#include "game/ui/LocalizationService.h"

namespace Fernwick::Data::Home {
namespace {
std::string Loc(std::string_view key) { return Localization::LocalizationService::GetTextByKey(key); }

void SaveGame() {
    if (auto* root = GameData::Instance(); root && root->saveData) root->saveData->Save();
}

void ShowPanel(engine::Button* buyButton, bool shown) {
    if (buyButton) buyButton->gameObject().SetActive(shown);
}
} // namespace

void ImprovementController::Start() {
    ShowPanel(buyButton, false);
    auto* root = GameData::Instance();
    if (!root || !root->homeData || root->homeData->homeTutorialFinished) return;
    // Set before either timer starts. Both run from this moment: the message appears after 1
    // second and closing works from 1.5 seconds, so a tap in the first half second of the message
    // is ignored.
    blockTutor = true;
    StartRoutine(ShowTutor());
    StartRoutine(Unblock());
}

engine::Routine ImprovementController::ShowTutor() {
    co_await engine::WaitForSeconds(TUTOR_SHOW_SECONDS);
    if (homeTutorMessage) homeTutorMessage->SetActive(true);
    if (homeTutorText) homeTutorText->text = Loc("tutHomeTutor");
    if (closeTutorButton) closeTutorButton->onClick.AddListener(this, &ImprovementController::CloseTutor);
}

engine::Routine ImprovementController::Unblock() {
    co_await engine::WaitForSeconds(TUTOR_UNBLOCK_SECONDS);
    blockTutor = false;
}

void ImprovementController::CloseTutor() {
    if (blockTutor) return;
    if (auto* root = GameData::Instance(); root && root->homeData) root->homeData->homeTutorialFinished = true;
    if (homeTutorMessage) homeTutorMessage->SetActive(false);
    SaveGame();
}

void ImprovementController::Write(const std::string& text) {
    if (message) message->Write(text);
}

// For a built improvement this only writes its name and bonus and leaves the panel alone.
// Otherwise the panel opens with the price, and the bonus reads like the type's label followed by
// " +10".
void ImprovementController::ShowImprovement(HomeData::Improvement* improvement, ImprovementObject* improvementObj) {
    if (!improvement) return;
    const std::string typeName = ImprovementTypeName(improvement->type);
    const std::string bonus = Loc(typeName) + " +" + std::to_string(improvement->improveValue);
    if (improvement->bought) {
        Write(Loc(improvement->name) + " (" + bonus + ")");
        return;
    }
    ShowPanel(buyButton, true);
    if (improvementNameText) improvementNameText->text = Loc("Buy") + " " + Loc(improvement->name);
    if (improvementStatsText) improvementStatsText->text = bonus;
    if (improvementPriceText) improvementPriceText->text = std::to_string(improvement->price);
    if (buyButton) {
        // One tap buys only what is shown: the previous spot's handler goes.
        buyButton->onClick.RemoveAllListeners();
        // The handler keeps both raw pointers until it is replaced, so the improvement list must
        // not be reallocated and the spot must still exist when the button is tapped.
        buyButton->onClick.AddListener([this, improvement, improvementObj] { Buy(improvement, improvementObj); });
    }
}

// The argument is unused because all spots share one panel.
void ImprovementController::HideImprovement(HomeData::Improvement*) { ShowPanel(buyButton, false); }

void ImprovementController::Buy(HomeData::Improvement* improvement, ImprovementObject* improvementObj) {
    auto* root = GameData::Instance();
    // The bought test makes a repeated tap harmless: the price is not taken twice.
    if (!root || !root->moneyData || improvement->bought) return;
    MoneyData& money = *root->moneyData;
    // Having exactly the price is enough; 100 in hand for a price of 100 leaves 0.
    if (money.Money() < improvement->price) {
        Write(Loc("NoMoneyToBuyImprovement") + " " + Loc(improvement->name));
        return;
    }
    money.SetMoney(money.Money() - improvement->price);
    // Marked before the spot, the stats and the game state are told, so whatever reads the list
    // from here on finds it bought. Saving comes last, when both the money and the flag have
    // changed.
    improvement->bought = true;
    if (improvementObj) improvementObj->Bought();
    Game::GameState* hub = Game::GameState::instance;
    if (hub && hub->player)
        if (auto* stats = hub->player->GetComponent<Menu::Upgrades::PlayerUpgrades>()) stats->CalculatePlayerStats();
    ShowPanel(buyButton, false);
    if (hub) hub->ImprovementBought();
    SaveGame();
}

} // namespace Fernwick::Data::Home
