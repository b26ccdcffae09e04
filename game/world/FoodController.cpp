/*
 * Keeps the list of food in reach and turns button presses into stored food or health. Plants and
 * bodies find the controller through Current() and report with FoodFound and FoodLost; the buttons
 * show only while something is listed. Either press first consumes the oldest entry through Eaten,
 * then grants its reward, so an empty list pays nothing.
 */
#include "game/world/FoodController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/core/GameSound.h"
#include "game/core/GameState.h"
#include "game/core/Player.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/skills/SkillData.h"
#include "game/world/IEatable.h"

namespace Fernwick::Game {

namespace {
// A function-local static is built on first use, so callers do not depend on the initialisation
// order of globals.
engine::WeakRef<FoodController>& CurrentSlot() {
    static engine::WeakRef<FoodController> current;
    return current;
}
} // namespace

FoodController* FoodController::Current() { return CurrentSlot().Get(); }

void FoodController::Awake() {
    if (Current() && Current() != this)
        engine::Log::Warning("A second FoodController woke up; the newest one takes the food");
    CurrentSlot() = this;
}

void FoodController::Start() {
    eatables.clear();
    if (auto* data = Data::GameData::Instance(); data && data->moneyData) moneyData = data->moneyData.get();
    else engine::Log::Warning("FoodController: no money data; picked-up food is not stored");
    if (pickUpFoodBtn) pickUpFoodBtn->onClick.AddListener([this] { PickUpFood(); });
    if (eatFoodBtn) eatFoodBtn->onClick.AddListener([this] { EatFood(); });
    RefreshButtons();
}

void FoodController::OnDestroy() {
    // An older controller destroyed after a newer one woke up must not clear the newer one's slot.
    if (Current() == this) CurrentSlot() = nullptr;
}

void FoodController::FoodFound(IEatable* eatable) {
    // Repeated reports are dropped, so one plant or body cannot take up two places in the list.
    if (!eatable || std::find(eatables.begin(), eatables.end(), eatable) != eatables.end()) return;
    eatables.push_back(eatable);
    RefreshButtons();
}

// Unknown entries are ignored, which lets objects report a loss on disable without tracking
// whether they were listed.
void FoodController::FoodLost(IEatable* eatable) {
    auto it = std::find(eatables.begin(), eatables.end(), eatable);
    if (it == eatables.end()) return;
    eatables.erase(it);
    RefreshButtons();
}

void FoodController::RefreshButtons() {
    const bool show = !eatables.empty();
    for (engine::Button* b : {pickUpFoodBtn, eatFoodBtn})
        if (b && b->gameObject().activeSelf() != show) b->gameObject().SetActive(show);
}

// Takes the entry listed longest. The buttons are not refreshed here, so callers do that after a
// successful call.
bool FoodController::ConsumeFirst() {
    if (eatables.empty()) return false;
    IEatable* first = eatables.front();
    first->Eaten();
    // Eating may already have unlisted it (a body leaves its trigger as it goes back to the pool).
    auto it = std::find(eatables.begin(), eatables.end(), first);
    // Searching again after Eaten is required, because an iterator taken before the call could be
    // invalidated by FoodLost.
    if (it != eatables.end()) eatables.erase(it);
    return true;
}

Player* FoodController::ThePlayer() const {
    if (player) return player;
    return GameState::instance ? GameState::instance->player : nullptr;
}

void FoodController::PickUpFood() {
    if (!ConsumeFirst()) return;
    const float chance = hunterChanceToGetMoreFood ? hunterChanceToGetMoreFood() : 0.0f;
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    // One unit is certain. A chance of 0.3 with r1 = 0.2 gives 2. The second bonus needs a chance
    // above 1: 1.5 with r2 = 0.4 passes both tests and gives 3.
    int gain = 1;
    if (chance > r1) ++gain;
    if (chance > r2 + 1) ++gain;
    if (moneyData) moneyData->SetFood(moneyData->Food() + gain);
    RefreshButtons();
}

void FoodController::EatFood() {
    if (!ConsumeFirst()) return;
    if (Player* p = ThePlayer()) p->SetHealth(p->Health() + EAT_HEALTH);
    // Without skill data or player stats only the experience is skipped; the health has already
    // been given.
    if (auto* data = Data::GameData::Instance(); data && data->skillData) {
        if (auto stats = data->skillData->GetPlayerStats()) stats->AddXp(EAT_XP);
    }
    RefreshButtons();
    PlayGameSound(EAT_SND, engine::Random::Range(0.5f, 0.7f), engine::Random::Range(0.8f, 1.2f));
}

} // namespace Fernwick::Game
