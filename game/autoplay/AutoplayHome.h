#pragma once
// The scripted player's trips home: once it has an upgrade or two it saves for the cheapest
// unbuilt improvement, walks in through the house door, builds it at its spot (closing the
// home tutorial if it is up), and walks out through the exit.
#include "engine/core/Math.h"

namespace Fernwick::Game {

class Autoplay;
class Player;

class AutoplayHome {
public:
    // Coins are kept for the home instead of spent in the upgrades panel.
    bool Saving() const;
    // Takes the deer's steering this frame; false leaves it to the rest of the play.
    bool Step(Autoplay& bot, const Player& player, float now);

private:
    bool InHome(Autoplay& bot, const engine::Vec3& pos, float now);
    float tripStarted_ = -1;
    float nextTrip_ = 60;   // s of game time; the first minutes go to quests
    float nextClick_ = 0;
};

} // namespace Fernwick::Game
