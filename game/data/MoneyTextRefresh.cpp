/*
 * Draws the coin count once at start and again each time the money event is raised.
 */
#include "game/data/MoneyTextRefresh.h"

#include <string>

#include "game/data/GameData.h"

namespace Fernwick::Data {

void MoneyTextRefresh::Start() {
    Refresh();
    if (auto* root = GameData::Instance()) moneyChanged_ = root->moneyData->MoneyChanged.Subscribe([this] { Refresh(); });
}

void MoneyTextRefresh::OnDestroy() { moneyChanged_.Reset(); }

void MoneyTextRefresh::Refresh() {
    auto* root = GameData::Instance();
    // A missing widget or a missing root leaves the text as it is.
    if (moneyText && root) moneyText->text = std::to_string(root->moneyData->Money());
}

} // namespace Fernwick::Data
