#pragma once
// Base of the kinds that count one of the hub's argument-less reports: every report is +1.
#include "engine/core/Event.h"
#include "game/achievements/Achievement.h"

namespace Fernwick::Data::Achievement {

class AchievementStateCounter : public Achievement {
public:
    void Listen(Game::GameState& s) override;
    void Unlisten() override;
    void IncrementVal();

    Game::GameState* state = nullptr;

protected:
    // The report this kind counts.
    virtual engine::Event<>& Report(Game::GameState& s) = 0;

private:
    engine::Subscription subscription_;
};

} // namespace Fernwick::Data::Achievement
