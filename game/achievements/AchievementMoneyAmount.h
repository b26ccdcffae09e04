#pragma once
// Base of the coin and food kinds: the value is the amount held now, so it falls again when the
// player spends; completion, once reached, stays.
#include <cstdint>

#include "engine/core/Event.h"
#include "game/achievements/Achievement.h"
#include "game/data/MoneyData.h"

namespace Fernwick::Data::Achievement {

class AchievementMoneyAmount : public Achievement {
public:
    void Listen(Game::GameState& s) override;
    void Unlisten() override;
    void IncrementVal();

    MoneyData* data = nullptr;

protected:
    virtual engine::Event<>& Report(MoneyData& m) = 0;
    virtual int32_t Amount(const MoneyData& m) const = 0;

private:
    engine::Subscription subscription_;
};

} // namespace Fernwick::Data::Achievement
