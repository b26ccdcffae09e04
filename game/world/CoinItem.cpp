/*
 * Pays out a collected coin through the popup, the money data, the game state and a sound. The
 * first three are optional, and a missing one skips only its own step.
 */
#include "game/world/CoinItem.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Random.h"
#include "game/core/GameSound.h"
#include "game/core/GameState.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/ui/PopupController.h"

namespace Fernwick::Game {

namespace {
const engine::Color kYellow{1, 0.92f, 0.016f, 1};
}

void CoinItem::Interract() {
    if (PopupController* popup = Popup()) popup->Show(transform().position(), MONEY_STR(), kYellow, 2, 0);
    // The sum is made in 64 bits and capped, so a balance of 2147483647 stays there instead of
    // overflowing.
    if (auto* root = Data::GameData::Instance(); root && root->moneyData)
        root->moneyData->SetMoney(std::min<int64_t>(int64_t(root->moneyData->Money()) + MONEY, INT32_MAX));
    if (GameState* hub = GameState::instance) {
        hub->AddScores(5);
        hub->GotCoin();
    }
    PlayGameSound("coin", engine::Random::Range(0.8f, 1.2f), engine::Random::Range(0.8f, 1.2f));
}

} // namespace Fernwick::Game
