#pragma once
// A coin: +1 coin, 5 points, the coin event for coin quests, a chime.
#include <string>

#include "game/world/InterractibleItem.h"

namespace Fernwick::Game {

class CoinItem : public InterractibleItem {
public:
    static constexpr int MONEY = 1;
    static std::string MONEY_STR() { return "+" + std::to_string(MONEY); }

    void Interract() override;
};

} // namespace Fernwick::Game
