#pragma once
// The scripted player's hands for the mini-games: it reads the rules panel, taps start, then
// plays each game through the same pointer clicks and stick a person uses — taps food icons,
// steers the basket under the lowest fruit, turns cards and remembers what it has seen.
#include <map>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/autoplay/AutoplayLockCube.h"

namespace Fernwick::Data::Levels {
class Level;
class MiniGameController;
}

namespace Fernwick::Game {

class Autoplay;

class AutoplayMiniGames {
public:
    // Whether the quest is a mini-game these hands can play.
    static bool Knows(const Data::Levels::Level& quest);

    // Plays the running mini-game for a frame; false when none is on screen.
    bool Play(Autoplay& player);

private:
    void TapIcons(Autoplay& player, Data::Levels::MiniGameController& game);
    void CatchFruit(Data::Levels::MiniGameController& game);
    void TurnCards(Autoplay& player, Data::Levels::MiniGameController& game);

    engine::WeakRef<Data::Levels::MiniGameController> current_;
    int frames_ = 0;
    bool steering_ = false;
    // Card faces seen so far (object id → card id), as a person would keep them in mind.
    std::map<const void*, int> seen_;
    AutoplayLockCube lockCube_;
};

} // namespace Fernwick::Game
