#pragma once
// The scripted player's hands on the pinball table: it watches each ball and flips the
// flipper under it with the flipper keys, timing the flip to send the ball towards the gold.
namespace Fernwick::Data::Levels {
class MiniGameController;
}

namespace Fernwick::Game {

class AutoplayPinball {
public:
    // Plays a frame of the running game if it is pinball; false when it is not.
    static bool Play(Data::Levels::MiniGameController& game);
    // Lets go of both flippers (the game is over or gone).
    static void LetGo();
};

} // namespace Fernwick::Game
